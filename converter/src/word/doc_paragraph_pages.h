#pragma once
// Legacy Word paragraph properties as stored: pages of 512 bytes in the WordDocument stream,
// each mapping runs of text offsets to a style and a modifier list; the bin table finds the page.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "word/doc_paragraph_properties.h"

namespace pagemill {

class ParagraphPages {
public:
    // An unreadable bin table gives no pages: every paragraph is then read without properties.
    ParagraphPages(std::string_view word, std::string_view bin_table, WordVersion version = WordVersion::word97);

    // The direct properties of the paragraph whose mark is at this offset; none when no page holds it.
    // The last run found is kept: marks of one run (or of text stored once and used again) share it.
    std::optional<ParagraphProperties> at(std::uint32_t offset);

private:
    std::optional<ParagraphProperties> find(std::uint32_t offset);

    struct Run {
        std::uint32_t from, to;
        ParagraphProperties properties;
    };
    std::optional<Run> last_;
    std::string_view word_;
    WordVersion version_;
    std::vector<std::uint32_t> starts_;  // one more than pages_: the last is the end
    std::vector<std::uint32_t> pages_;
};

}  // namespace pagemill
