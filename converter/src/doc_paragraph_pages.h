#pragma once
// Legacy Word paragraph properties as stored: pages of 512 bytes in the WordDocument stream,
// each mapping runs of text offsets to a style and a modifier list; the bin table finds the page.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "doc_paragraph_properties.h"

namespace pagemill {

class ParagraphPages {
public:
    // An unreadable bin table gives no pages: every paragraph is then read without properties.
    ParagraphPages(std::string_view word, std::string_view bin_table);

    // The direct properties of the paragraph whose mark is at this offset; none when no page holds it.
    std::optional<ParagraphProperties> at(std::uint32_t offset) const;

private:
    std::string_view word_;
    std::vector<std::uint32_t> starts_;  // one more than pages_: the last is the end
    std::vector<std::uint32_t> pages_;
};

}  // namespace pagemill
