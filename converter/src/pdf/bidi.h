#pragma once
// Text in reading order. A page draws right-to-left text (Arabic, Hebrew) from left to right in
// the order it shows, with each glyph's shape: its lines read back through Unicode's
// bidirectional algorithm, which takes display order to reading order as well as the other way
// for all that a line of drawn text holds (runs of either direction with numbers among them).
// The presentation forms of right-to-left letters become their letters once a line is in order.
//
// The algorithm is the implicit part of Unicode's (rules P2-P3, W1-W7, N1-N2, I1-I2, L1-L2 and
// mirroring): a page's drawn text carries no explicit embeddings, so their formatting characters
// are dropped and isolates read as other neutrals. A combining mark stays after the letter it
// follows, and a letter's marks move with it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pagemill/pagemill.h"
#include "pdf/right_to_left_table.h"

namespace pagemill::pdf::bidi {

// Unicode's bidirectional classes, in the order of tools/unicode_tables.py.
enum class Class : std::uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON, LRE, LRO, RLE, RLO, PDF, LRI, RLI, FSI, PDI };

Class class_of(std::uint32_t code_point, const RightToLeftTable& table = RightToLeftTable::built_in());

// The embedding level of each character of a line by its class: `paragraph` (0 left to right, 1
// right to left), or when none the direction of the line's first strong character.
std::vector<std::uint8_t> levels(std::span<const Class> classes, std::optional<std::uint8_t> paragraph = std::nullopt);

// The positions of the characters in the order the levels put them (rule L2).
std::vector<std::size_t> reordered(std::span<const std::uint8_t> levels);

// One line (UTF-8, without its line break) in reading order; a line that holds nothing of a
// right-to-left script nor a formatting character is kept as it is.
std::string line_in_reading_order(std::string_view line, const RightToLeftTable& table = RightToLeftTable::built_in());

// The same through the whole algorithm, whatever the line holds.
std::string reordered_line(std::string_view line, const RightToLeftTable& table = RightToLeftTable::built_in());

// Each line of `text` in reading order; a line without right-to-left text stays as it is. Text
// that may read right to left is read with right_to_left_table(outside): without it the text
// stays as it is, the table noted as wanted.
std::string in_reading_order(std::string text, OutsideTables* outside = nullptr);

}  // namespace pagemill::pdf::bidi
