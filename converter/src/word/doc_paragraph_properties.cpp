#include "word/doc_paragraph_properties.h"

#include "containers/little_endian.h"

namespace pagemill {
namespace {

constexpr std::uint16_t in_table = 0x2416;
constexpr std::uint16_t row_end = 0x2417;
constexpr std::uint16_t table_depth = 0x6649;
constexpr std::uint16_t list_level = 0x260a;
constexpr std::uint16_t list = 0x460b;
constexpr std::uint16_t outline_level = 0x2640;
constexpr std::uint16_t table_definition = 0xd608;
constexpr std::uint16_t old_table_definition = 0xd606;
constexpr std::uint16_t changed_tabs = 0xc615;
constexpr std::uint16_t vertical_merge = 0xd62b;

constexpr std::size_t max_table_cells = 64;  // a row holds at most 63 cells
constexpr std::size_t cell_definition_size = 20;
constexpr unsigned merged_vertically = 0x0020, merge_starts = 0x0040;

unsigned byte_at(std::string_view d, std::size_t at) { return static_cast<unsigned char>(d[at]); }

// The operand's size from its first byte on; none when it cannot be told within `rest`.
std::optional<std::size_t> operand_size(std::uint16_t sprm, std::string_view rest) {
    switch (sprm >> 13) {
        case 0:
        case 1: return 1;
        case 2:
        case 4:
        case 5: return 2;
        case 3: return 4;
        case 7: return 3;
        default: break;
    }
    if (sprm == table_definition || sprm == old_table_definition) {
        if (rest.size() < 2) return std::nullopt;
        return u16le(rest, 0) + 1;
    }
    if (rest.empty()) return std::nullopt;
    if (sprm == changed_tabs && byte_at(rest, 0) == 255) {
        // Deleted tabs (two words each) and added tabs (a word and a byte each), each list counted.
        if (rest.size() < 2) return std::nullopt;
        std::size_t added_at = 2 + byte_at(rest, 1) * 4;
        if (added_at >= rest.size()) return std::nullopt;
        return added_at + 1 + byte_at(rest, added_at) * 3;
    }
    return 1 + byte_at(rest, 0);
}

void set_merged(std::vector<bool>& merged, std::size_t cell, bool continues) {
    if (cell >= max_table_cells) return;
    if (merged.size() <= cell) merged.resize(cell + 1);
    merged[cell] = continues;
}

// The cells of a row's definition that continue a vertical merge: the flags of each cell's
// description after the count of cells and their edges.
void read_table_definition(std::string_view operand, std::vector<bool>& merged) {
    if (operand.size() < 3) return;
    std::size_t cells = byte_at(operand, 2);
    std::size_t at = 3 + (cells + 1) * 2;
    for (std::size_t cell = 0; cell < cells && at + cell_definition_size <= operand.size(); ++cell, at += cell_definition_size) {
        unsigned flags = u16le(operand, at);
        set_merged(merged, cell, (flags & merged_vertically) && !(flags & merge_starts));
    }
}

// Before Word 97 a modifier is one byte, its operand's size fixed by it or counted in its first
// byte (or, for a table's definitions, its first two). Sizes by modifier, from 1: "1"-"5" and
// "c" (12) fixed, "v" counted in a byte, "w" in two, "0" none, "?" unknown.
constexpr std::string_view word6_sizes =
    "?2v11111111v11v2222422v1122212222222122222212222211011111111"
    "1111111v24123v111112vv01111111112132212121v1vv2v2222v2v2111v"
    "222222222211v22331122112211221111222211221022222222222222222"
    "222211cw2wv454242254??????v";

void apply_word6_modifiers(std::string_view grpprl, ParagraphProperties& properties) {
    constexpr std::uint8_t numbering6 = 12, numbering_level6 = 13, in_table6 = 24, row_end6 = 25;
    while (!grpprl.empty()) {
        std::uint8_t sprm = static_cast<std::uint8_t>(grpprl[0]);
        std::string_view rest = grpprl.substr(1);
        char kind = sprm == 0 || sprm > word6_sizes.size() ? '?' : word6_sizes[sprm - 1];
        std::size_t size = 0;
        if (kind == '?') return;
        if (kind == 'v' || kind == 'w') {
            std::size_t count_size = kind == 'v' ? 1 : 2;
            if (rest.size() < count_size) return;
            size = count_size + (kind == 'v' ? byte_at(rest, 0) : u16le(rest, 0));
        } else {
            size = kind == 'c' ? 12 : static_cast<std::size_t>(kind - '0');
        }
        if (size > rest.size()) return;
        if (sprm == numbering6 && size >= 2) properties.numbering_format = static_cast<int>(byte_at(rest, 1));
        if (sprm == numbering_level6 && size == 1) properties.numbering_level = static_cast<int>(byte_at(rest, 0));
        if (sprm == in_table6 && size == 1) properties.in_table = byte_at(rest, 0) != 0;
        if (sprm == row_end6 && size == 1) properties.row_end = byte_at(rest, 0) != 0;
        grpprl = rest.substr(size);
    }
}

}  // namespace

void apply_paragraph_modifiers(std::string_view grpprl, ParagraphProperties& properties, WordVersion version) {
    if (version == WordVersion::word6) return apply_word6_modifiers(grpprl, properties);
    while (grpprl.size() >= 2) {
        std::uint16_t sprm = static_cast<std::uint16_t>(u16le(grpprl, 0));
        std::string_view rest = grpprl.substr(2);
        auto size = operand_size(sprm, rest);
        if (!size || *size > rest.size()) return;
        std::string_view operand = rest.substr(0, *size);
        switch (sprm) {
            case in_table: properties.in_table = byte_at(operand, 0) != 0; break;
            case row_end: properties.row_end = byte_at(operand, 0) != 0; break;
            case table_depth: properties.in_table = u32le(operand, 0) != 0; break;
            case list_level: properties.list_level = static_cast<int>(byte_at(operand, 0)); break;
            case list: properties.list = static_cast<std::int16_t>(u16le(operand, 0)); break;
            case outline_level: properties.outline_level = static_cast<int>(byte_at(operand, 0)); break;
            case table_definition: read_table_definition(operand, properties.merged_above); break;
            // The cell and how it merges: 1 continues the cell above, 3 starts a merge.
            case vertical_merge:
                if (operand.size() >= 3) set_merged(properties.merged_above, byte_at(operand, 1), byte_at(operand, 2) == 1);
                break;
            default: break;
        }
        grpprl = rest.substr(*size);
    }
}

void inherit(ParagraphProperties& properties, const ParagraphProperties& from) {
    if (!properties.outline_level) properties.outline_level = from.outline_level;
    if (!properties.list) properties.list = from.list;
    if (!properties.list_level) properties.list_level = from.list_level;
    if (!properties.numbering_level) properties.numbering_level = from.numbering_level;
    if (!properties.numbering_format) properties.numbering_format = from.numbering_format;
}

}  // namespace pagemill
