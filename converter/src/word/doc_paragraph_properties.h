#pragma once
// Legacy Word paragraph properties that shape the Markdown: table cells and rows, outline
// level, list membership and style; read from property modifier lists (sprms).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "word/doc_version.h"

namespace pagemill {

struct ParagraphProperties {
    std::uint16_t style = 0;
    bool in_table = false;
    bool row_end = false;  // the mark that ends a table row
    std::vector<bool> merged_above;  // of a row's end: whether each of its cells continues the one above
    std::optional<int> outline_level;  // 0 to 8 for headings, 9 for body text
    std::optional<int> list;           // 1-based list override; 0 for none
    std::optional<int> list_level;
    // Before Word 97: the paragraph's automatic numbering (10 a numbered list, 11 a bulleted one,
    // 1 to 9 the outline) and the number format of its description (below 8 for numbers).
    std::optional<int> numbering_level;
    std::optional<int> numbering_format;
};

// Applies the modifiers of `grpprl` in order, as the document's version writes them; a modifier
// that runs past the end, or (before Word 97) one of unknown size, ends the list.
void apply_paragraph_modifiers(std::string_view grpprl, ParagraphProperties& properties, WordVersion version = WordVersion::word97);

// Properties the first may leave open, taken from the second (a style's).
void inherit(ParagraphProperties& properties, const ParagraphProperties& from);

}  // namespace pagemill
