#include "word/doc_file.h"

#include "bounds.h"
#include "text/cp1252.h"
#include "errors.h"
#include "containers/little_endian.h"

namespace pagemill {

Result<WordFile> WordFile::open(std::string_view word, std::string_view table) {
    if (word.size() < 154 + 272) return malformed("doc: short file information block");
    std::size_t csw = u16le(word, 32);
    std::size_t cslw_at = 34 + csw * 2;
    if (cslw_at + 2 > word.size()) return malformed("doc: short file information block");
    std::size_t longs = u16le(word, cslw_at);
    std::size_t pairs = cslw_at + 2 + longs * 4 + 2;
    if (pairs + (static_cast<std::size_t>(FibPart::pieces) + 1) * 8 > word.size()) return malformed("doc: short file information block");
    if (longs <= static_cast<std::size_t>(Story::footnotes)) return malformed("doc: short file information block");
    return WordFile(word, table, cslw_at + 2, pairs);
}

std::uint32_t WordFile::length(Story story) const { return u32le(word_, longs_ + static_cast<std::size_t>(story) * 4); }

std::optional<std::pair<std::size_t, std::size_t>> WordFile::locate(FibPart part) const {
    std::size_t at = pairs_ + static_cast<std::size_t>(part) * 8;
    if (at + 8 > word_.size()) return std::nullopt;
    std::size_t offset = u32le(word_, at), size = u32le(word_, at + 4);
    if (offset > table_.size() || table_.size() - offset < size) return std::nullopt;
    return std::pair{offset, size};
}

std::string_view WordFile::part(FibPart part) const {
    auto found = locate(part);
    return found ? table_.substr(found->first, found->second) : std::string_view{};
}

Result<std::vector<TextPiece>> WordFile::pieces() const {
    auto clx = locate(FibPart::pieces);
    if (!clx) return malformed("doc: piece table beyond the end");
    std::string_view rest = table_.substr(clx->first, clx->second);
    while (!rest.empty() && rest[0] == 0x01) {
        if (rest.size() < 3) return malformed("doc: broken piece table");
        std::size_t skip = 3 + u16le(rest, 1);
        if (skip > rest.size()) return malformed("doc: broken piece table");
        rest.remove_prefix(skip);
    }
    if (rest.size() < 5 || rest[0] != 0x02) return malformed("doc: no piece table");
    std::size_t size = u32le(rest, 1);
    if (size > rest.size() - 5 || size < 4) return malformed("doc: broken piece table");
    std::string_view plc = rest.substr(5, size);
    std::size_t pieces = (plc.size() - 4) / 12;
    std::size_t total = 0;
    std::vector<TextPiece> out;
    for (std::size_t i = 0; i < pieces; ++i) {
        std::uint32_t from = u32le(plc, i * 4), to = u32le(plc, (i + 1) * 4);
        if (to < from) return malformed("doc: pieces out of order");
        std::uint32_t fc = u32le(plc, (pieces + 1) * 4 + i * 8 + 2);
        bool compressed = (fc & 0x40000000) != 0;
        std::size_t offset = compressed ? (fc & 0x3fffffff) / 2 : fc;
        std::size_t count = to - from;
        std::size_t bytes = compressed ? count : count * 2;
        if (offset > word_.size() || word_.size() - offset < bytes) return malformed("doc: piece beyond the end");
        total += count;
        if (total > limits::max_output) return resource_limit("doc: text over the limit");
        out.push_back({offset, count, compressed});
    }
    return out;
}

std::uint32_t WordFile::character(const TextPiece& piece, std::size_t i) const {
    if (piece.compressed) return cp1252_to_unicode(static_cast<unsigned char>(word_[piece.offset + i]));
    return u16le(word_, piece.offset + i * 2);
}

}  // namespace pagemill
