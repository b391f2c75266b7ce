#pragma once
// Bounds that keep hostile documents from exhausting memory or time.
#include <cstddef>

namespace pagemill::limits {

inline constexpr std::size_t max_input = 64u << 20;          // bytes handed in
inline constexpr std::size_t max_entry = 64u << 20;          // one inflated zip entry or stream
inline constexpr std::size_t max_inflated_total = 160u << 20;  // every inflated byte of one document
inline constexpr std::size_t max_output = 16u << 20;         // the Markdown produced
inline constexpr std::size_t max_entries = 20000;            // zip entries, compound-file sectors' entries
inline constexpr std::size_t max_depth = 200;                // nesting of XML elements, PDF objects, RTF groups
inline constexpr std::size_t max_pages = 20000;              // PDF pages, slides, sheets
inline constexpr std::size_t max_cells = 2'000'000;          // table cells of one document

}  // namespace pagemill::limits
