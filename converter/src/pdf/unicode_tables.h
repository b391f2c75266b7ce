#pragma once
// Unicode's properties as the PDF reader needs them, written at build time from the Unicode
// Character Database by tools/unicode_tables.py.
#include <cstddef>
#include <cstdint>

namespace pagemill::pdf::unicode {

// Runs of code points of one bidirectional class, from U+0000 on: each a byte of its bidi::Class
// (the low 5 bits) and its distance from the start of the run before (the high 3 bits: 0 to 4 as
// it is, 5 to 7 for 1 to 3 bytes after it, little-endian, of the distance less 5).
extern const std::uint8_t bidi_class_runs[];
extern const std::size_t bidi_class_runs_size;

// Pairs of a mirrored character and its mirror, each pair lower first, sorted by the first; each
// holds both ways.
extern const std::uint16_t mirrored_pairs[];
extern const std::size_t mirrored_pair_count;

// The compatibility characters fonts name in place of letters (Kangxi radicals, Latin ligatures,
// Hebrew and Arabic presentation forms), each with its full decomposition: the characters as
// ranges of consecutive code points (first, last; sorted), the length in bytes of each one's
// letters in their order, and those letters (UTF-8) one after another.
extern const std::uint16_t compatibility_ranges[];
extern const std::size_t compatibility_range_count;
extern const std::uint8_t compatibility_lengths[];
extern const char compatibility_text[];

}  // namespace pagemill::pdf::unicode
