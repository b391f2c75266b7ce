#pragma once
// Text of 8-bit strings in the Windows code page a workbook names (Excel 5.0/95 workbooks keep
// their text so): the single-byte pages of Windows and the Macintosh, and 936 (GBK, Chinese).
#include <string>
#include <string_view>

namespace pagemill {

// `bytes` in code page `page` appended as UTF-8. A page this converter does not know is read as
// 1252; a byte (or pair) the page leaves undefined becomes U+FFFD.
void append_code_page(std::string& out, std::string_view bytes, unsigned page);

}  // namespace pagemill
