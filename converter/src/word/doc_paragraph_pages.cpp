/*
 * Looks up the style and modifiers stored for a paragraph mark by its stream offset. The
 * constructor splits the bin table into page starts and page numbers; `at` answers from the last
 * run when it can, and otherwise `find` picks the page, scans its runs and decodes the match. The
 * stream is held as a view and must outlive the object.
 */
#include "word/doc_paragraph_pages.h"

#include <algorithm>

#include "containers/little_endian.h"

namespace pagemill {
namespace {

constexpr std::size_t page_size = 512;
// Each run's entry: an offset in words, then reserved bytes (fewer before Word 97).
constexpr std::size_t run_entry_size = 13, word6_run_entry_size = 7;

}  // namespace

ParagraphPages::ParagraphPages(std::string_view word, std::string_view bin_table, WordVersion version) : word_(word), version_(version) {
    // Offsets, then the page numbers: two bytes each before Word 97.
    std::size_t page_number_size = version == WordVersion::word6 ? 2 : 4;
    if (bin_table.size() < 8 + page_number_size) return;
    // n pages take n + 1 offsets and n numbers. In Word 97, 20 bytes give (20 - 4) / 8 = 2 pages,
    // with numbers from byte 12.
    std::size_t count = (bin_table.size() - 4) / (4 + page_number_size);
    for (std::size_t i = 0; i <= count; ++i) starts_.push_back(u32le(bin_table, i * 4));
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = (count + 1) * 4 + i * page_number_size;
        pages_.push_back((page_number_size == 2 ? u16le(bin_table, at) : u32le(bin_table, at)) & 0x3fffff);
    }
}

std::optional<ParagraphProperties> ParagraphPages::at(std::uint32_t offset) {
    if (last_ && offset >= last_->from && offset < last_->to) return last_->properties;
    return find(offset);
}

std::optional<ParagraphProperties> ParagraphPages::find(std::uint32_t offset) {
    // The page is the one before the first start above `offset`: with starts 100, 200 and 300,
    // offset 200 gives index 1. An offset before the first start or from the last one on has no
    // page, which also keeps `index` within `pages_`.
    auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
    if (next == starts_.begin() || next == starts_.end()) return std::nullopt;
    std::size_t index = static_cast<std::size_t>(next - starts_.begin()) - 1;
    std::size_t page_at = std::size_t{pages_[index]} * page_size;
    if (page_at > word_.size() || word_.size() - page_at < page_size) return std::nullopt;
    std::string_view page = word_.substr(page_at, page_size);
    std::size_t runs = static_cast<unsigned char>(page[page_size - 1]);
    std::size_t entries_at = (runs + 1) * 4;
    std::size_t entry_size = version_ == WordVersion::word6 ? word6_run_entry_size : run_entry_size;
    // The page's last byte is the run count, so offsets and entries must end before it: at most 29
    // runs in Word 97 (4 + 29 * 17 = 497) and 46 before.
    if (runs == 0 || entries_at + runs * entry_size > page_size - 1) return std::nullopt;
    for (std::size_t run = 0; run < runs; ++run) {
        std::uint32_t from = u32le(page, run * 4), to = u32le(page, (run + 1) * 4);
        if (offset < from || offset >= to) continue;
        std::size_t at = std::size_t{static_cast<unsigned char>(page[entries_at + run * entry_size])} * 2;
        ParagraphProperties properties;
        // Copies the properties as they are at the call, so it must run after they are filled in.
        // Failed lookups are not kept.
        auto keep = [&] {
            last_ = Run{from, to, properties};
            return properties;
        };
        // A zero entry means nothing is stored for the run: the result is default properties, not
        // none.
        if (at == 0) return keep();
        if (at + 2 > page_size - 1) return std::nullopt;
        // A count of words (Word 6.0 and 95), or of bytes and a half, a count of 0 taking the next byte.
        std::size_t count = static_cast<unsigned char>(page[at]);
        // A Word 97 count of 5 gives 9 bytes. A count of 0 would wrap here, but the branch below
        // replaces the size; in the older layout it gives 0 and is refused.
        std::size_t start = at + 1, size = version_ == WordVersion::word6 ? count * 2 : count * 2 - 1;
        if (count == 0 && version_ == WordVersion::word97) {
            start = at + 2;
            size = std::size_t{static_cast<unsigned char>(page[at + 1])} * 2;
        }
        if (size < 2 || start + size > page_size - 1) return std::nullopt;
        properties.style = static_cast<std::uint16_t>(u16le(page, start));
        apply_paragraph_modifiers(page.substr(start + 2, size - 2), properties, version_);
        return keep();
    }
    return std::nullopt;
}

}  // namespace pagemill
