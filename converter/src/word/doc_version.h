#pragma once
// The two formats of a legacy Word document's WordDocument stream.

namespace pagemill {

// Word 6.0 and Word 95: text in the document's code page, the file information block at fixed
// places, the parts in the same stream, one-byte property modifiers. Word 97 and later: the parts
// in a table stream, UTF-16 or code page 1252 text, two-byte modifiers.
enum class WordVersion { word6, word97 };

}  // namespace pagemill
