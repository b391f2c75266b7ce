/*
 * Turns the raw streams of a legacy Word document into bounds-checked parts and runs of text.
 * Opening fixes where the story lengths and the (offset, size) pairs begin; after that `locate`
 * resolves a part, `pieces` builds the runs, and `character` reads one character of a run. Word 97
 * and the older layout differ in where positions come from and how text is encoded, and `version_`
 * picks the path. The object holds views only, so the streams and the code page table must outlive
 * it.
 */
#include "word/doc_file.h"

#include "bounds.h"
#include "text/code_page.h"
#include "text/cp1252.h"
#include "errors.h"
#include "containers/little_endian.h"

namespace pagemill {

Result<WordFile> WordFile::open(std::string_view word, std::string_view table) {
    if (word.size() < 154 + 272) return malformed("doc: short file information block");
    // Two counts stored in the block move everything behind them. With 14 words and 22 longs,
    // `cslw_at` is 34 + 28 = 62, the lengths begin at 64 and the pairs at 64 + 88 + 2 = 154.
    std::size_t csw = u16le(word, 32);
    std::size_t cslw_at = 34 + csw * 2;
    if (cslw_at + 2 > word.size()) return malformed("doc: short file information block");
    std::size_t longs = u16le(word, cslw_at);
    std::size_t pairs = cslw_at + 2 + longs * 4 + 2;
    // Only the pairs up to `pieces` must fit. Later ones, such as `lists`, may lie past the end of
    // a shorter stream, and `locate_at` then reports them as absent.
    if (pairs + (static_cast<std::size_t>(FibPart::pieces) + 1) * 8 > word.size()) return malformed("doc: short file information block");
    // `length` makes no check of its own, so the block must count at least five longs for index 4,
    // the footnotes, to exist.
    if (longs <= static_cast<std::size_t>(Story::footnotes)) return malformed("doc: short file information block");
    return WordFile(WordVersion::word97, word, table, cslw_at + 2, pairs);
}

namespace {

// Where the Word 6.0 and 95 file information block keeps things: the first byte of the text, the
// end of the text, the main story's length (the other stories' follow) and the parts' pairs.
constexpr std::size_t word6_text_start = 0x18, word6_text_end = 0x1c, word6_lengths = 0x34, word6_block_size = 0x168;
constexpr std::uint16_t word6_complex = 0x0004;

std::optional<std::size_t> word6_place(FibPart part) {
    switch (part) {
        case FibPart::stylesheet: return 0x60;
        case FibPart::footnote_references: return 0x68;
        case FibPart::footnote_texts: return 0x70;
        case FibPart::paragraph_pages: return 0xc0;
        case FibPart::pieces: return 0x160;
        default: return std::nullopt;  // lists came with Word 97
    }
}

}  // namespace

Result<WordFile> WordFile::open_word6(std::string_view word, unsigned code_page, std::string_view code_page_table) {
    if (word.size() < word6_block_size) return malformed("doc: short file information block");
    // One stream serves as both, so part offsets resolve within it. `length` adds story * 4, so
    // the base is moved back by 12 bytes: 0x34 - 12 = 0x28, and the main story is again read at
    // 0x34. The pairs position stays 0 because `locate` uses `word6_place` for this version.
    WordFile file(WordVersion::word6, word, word, word6_lengths - static_cast<std::size_t>(Story::main) * 4, 0);
    file.code_page_ = code_page;
    file.code_page_table_ = code_page_table;
    return file;
}

std::uint32_t WordFile::length(Story story) const { return u32le(word_, longs_ + static_cast<std::size_t>(story) * 4); }

std::optional<std::pair<std::size_t, std::size_t>> WordFile::locate(FibPart part) const {
    if (version_ == WordVersion::word97) return locate_at(pairs_ + static_cast<std::size_t>(part) * 8);
    auto place = word6_place(part);
    return place ? locate_at(*place) : std::nullopt;
}

std::optional<std::pair<std::size_t, std::size_t>> WordFile::locate_at(std::size_t at) const {
    if (at + 8 > word_.size()) return std::nullopt;
    std::size_t offset = u32le(word_, at), size = u32le(word_, at + 4);
    // Subtracting after the first test avoids adding two values from the file, a sum that could
    // wrap where `size_t` has 32 bits.
    if (offset > table_.size() || table_.size() - offset < size) return std::nullopt;
    return std::pair{offset, size};
}

std::string_view WordFile::part(FibPart part) const {
    auto found = locate(part);
    return found ? table_.substr(found->first, found->second) : std::string_view{};
}

Result<std::vector<TextPiece>> WordFile::pieces() const {
    auto clx = locate(FibPart::pieces);
    // Word 97 text is always read through the piece table; older files use one only when this flag
    // is set. The test comes before the one on `clx`, so a file without the flag needs no table.
    bool complex = version_ == WordVersion::word97 || (u16le(word_, 10) & word6_complex);
    if (!complex) return word6_pieces({});
    if (!clx) return malformed("doc: piece table beyond the end");
    std::string_view rest = table_.substr(clx->first, clx->second);
    // Blocks marked 0x01 may precede the table and are skipped whole: marker, two-byte size and
    // content, so a size of 10 drops 13 bytes.
    while (!rest.empty() && rest[0] == 0x01) {
        if (rest.size() < 3) return malformed("doc: broken piece table");
        std::size_t skip = 3 + u16le(rest, 1);
        if (skip > rest.size()) return malformed("doc: broken piece table");
        rest.remove_prefix(skip);
    }
    if (rest.size() < 5 || rest[0] != 0x02) return malformed("doc: no piece table");
    std::size_t size = u32le(rest, 1);
    // The lower bound also keeps `plc` from being empty, which `word6_pieces` would take to mean
    // that there is no table.
    if (size > rest.size() - 5 || size < 4) return malformed("doc: broken piece table");
    std::string_view plc = rest.substr(5, size);
    if (version_ == WordVersion::word6) return word6_pieces(plc);
    // n pieces take n + 1 four-byte character positions and then n eight-byte entries. A table of
    // 28 bytes has (28 - 4) / 12 = 2 pieces, with entries from byte 12.
    std::size_t pieces = (plc.size() - 4) / 12;
    std::size_t total = 0;
    std::vector<TextPiece> out;
    for (std::size_t i = 0; i < pieces; ++i) {
        std::uint32_t from = u32le(plc, i * 4), to = u32le(plc, (i + 1) * 4);
        if (to < from) return malformed("doc: pieces out of order");
        std::uint32_t fc = u32le(plc, (pieces + 1) * 4 + i * 8 + 2);
        // Bit 30 marks text of one byte a character, whose offset is stored doubled: 0x40000800
        // means offset 0x400.
        bool compressed = (fc & 0x40000000) != 0;
        std::size_t offset = compressed ? (fc & 0x3fffffff) / 2 : fc;
        std::size_t count = to - from;
        std::size_t bytes = compressed ? count : count * 2;
        if (offset > word_.size() || word_.size() - offset < bytes) return malformed("doc: piece beyond the end");
        total += count;
        // Pieces may point at the same bytes, so the stream's size does not limit their sum.
        if (total > limits::max_output) return resource_limit("doc: text over the limit");
        out.push_back({offset, count, compressed, {}});
    }
    return out;
}

Result<std::vector<TextPiece>> WordFile::word6_pieces(std::string_view plc) const {
    // Without a piece table the text is one run from its first byte to its end.
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // offset, count
    if (plc.empty()) {
        std::size_t from = u32le(word_, word6_text_start), to = u32le(word_, word6_text_end);
        if (to < from) return malformed("doc: text ends before it starts");
        runs.emplace_back(from, to - from);
    }
    std::size_t pieces = plc.size() >= 4 ? (plc.size() - 4) / 12 : 0;
    for (std::size_t i = 0; i < pieces; ++i) {
        std::uint32_t from = u32le(plc, i * 4), to = u32le(plc, (i + 1) * 4);
        if (to < from) return malformed("doc: pieces out of order");
        runs.emplace_back(u32le(plc, (pieces + 1) * 4 + i * 8 + 2), to - from);
    }
    std::size_t total = 0;
    std::vector<TextPiece> out;
    for (const auto& [offset, count] : runs) {
        if (offset > word_.size() || word_.size() - offset < count) return malformed("doc: piece beyond the end");
        total += count;
        if (total > limits::max_output) return resource_limit("doc: text over the limit");
        // `compressed` is set so that `offset` steps one byte a character, while `character` takes
        // the values decoded here.
        out.push_back({offset, count, true, code_page_characters(word_.substr(offset, count), code_page_, code_page_table_)});
    }
    return out;
}

// `i` must be below `piece.count`. Decoded characters come first because these pieces are also
// marked compressed. UTF-16 is returned unit by unit, so a surrogate pair takes two indexes.
std::uint32_t WordFile::character(const TextPiece& piece, std::size_t i) const {
    if (!piece.characters.empty()) return piece.characters[i];
    if (piece.compressed) return cp1252_to_unicode(static_cast<unsigned char>(word_[piece.offset + i]));
    return u16le(word_, piece.offset + i * 2);
}

}  // namespace pagemill
