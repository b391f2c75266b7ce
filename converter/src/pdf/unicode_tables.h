#pragma once
// Unicode's properties as the PDF reader needs them, written at build time from the Unicode
// Character Database by tools/unicode_tables.py.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pagemill::pdf::unicode {

// The compatibility characters fonts name in place of letters (Kangxi radicals, Latin ligatures),
// each with its full decomposition: the characters as ranges of consecutive code points (first,
// last; sorted), the length in bytes of each one's letters in their order, and those letters
// (UTF-8) one after another.
extern const std::uint16_t compatibility_ranges[];
extern const std::size_t compatibility_range_count;
extern const std::uint8_t compatibility_lengths[];
extern const char compatibility_text[];

// The right-to-left table (tools/right_to_left_table.py) where the build keeps it inside the
// converter (the host's); empty where it is an outside table (the page's module).
extern const std::string_view built_in_right_to_left;

}  // namespace pagemill::pdf::unicode
