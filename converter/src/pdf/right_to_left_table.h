#pragma once
// The Unicode properties that only right-to-left text needs: each code point's bidirectional
// class, the mirrored characters and the letters of the Hebrew and Arabic presentation forms, read
// from the right-to-left table (tools/right_to_left_table.py writes it; its layout is told there).
// The host's build keeps the table inside the converter; the page's module is given it as the
// outside table "right-to-left", asked for only when a page's text holds what may read right to
// left.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pagemill/pagemill.h"

namespace pagemill::pdf {

// Whether the code point lies in a range where characters that read right to left live (Hebrew,
// Arabic, Syriac and the other such scripts, their presentation forms) or is a formatting
// character of direction: no other character needs the right-to-left table.
bool may_read_right_to_left(std::uint32_t code_point);

class RightToLeftTable {
public:
    // A table with nothing in it reads every character as left to right.
    RightToLeftTable() = default;
    // Read from the table's bytes; what a truncated table lacks reads as in an empty one.
    explicit RightToLeftTable(std::string_view bytes);

    // The table built into the converter; an empty one where it is outside.
    static const RightToLeftTable& built_in();

    // The class as a number of bidi::Class.
    std::uint8_t class_number(std::uint32_t code_point) const;
    // The mirrored character, or the character itself.
    std::uint32_t mirror_of(std::uint32_t code_point) const;
    // The letters (UTF-8) a right-to-left presentation form stands for; empty for any other.
    std::string_view form_letters(std::uint32_t code_point) const;

private:
    std::vector<std::uint32_t> runs_;           // each its first code point shifted left by 5, and its class
    std::vector<std::uint16_t> mirrored_pairs_;  // lower first
    std::vector<std::uint16_t> form_ranges_;     // first, last
    std::vector<std::uint32_t> form_offsets_;    // where each form's letters start in form_text_, and the end
    std::string form_text_;
};

// The table to read right-to-left text with: the built-in one, else the host's; null when neither
// is there, and the outside one is then noted as wanted.
const RightToLeftTable* right_to_left_table(OutsideTables* outside);

}  // namespace pagemill::pdf
