#pragma once
// Legacy Word documents: the parts of the table stream the file information block points to,
// and the document's characters in the order of the piece table.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pagemill/pagemill.h"
#include "word/doc_version.h"

namespace pagemill {

// Indexes of the (offset, size) pairs of the file information block.
enum class FibPart : std::size_t {
    stylesheet = 1, footnote_references = 2, footnote_texts = 3, paragraph_pages = 13, pieces = 33, lists = 73, list_overrides = 74
};

// The stories of the text, in the order they are stored; their lengths are in the file information block.
enum class Story : std::size_t { main = 3, footnotes = 4 };

// A run of the text stored in one place of the WordDocument stream: 8-bit (code page 1252, or
// the document's before Word 97: then read into `characters`, one entry a byte) or UTF-16.
struct TextPiece {
    std::size_t offset;
    std::size_t count;
    bool compressed;
    std::vector<std::uint32_t> characters;
};

class WordFile {
public:
    // The streams of a Word document (before Word 97 the parts are in the WordDocument stream, and
    // its 8-bit text in `code_page`, read through `code_page_table` for a double-byte page); a file
    // information block too short for the piece table is `malformed`.
    static Result<WordFile> open(std::string_view word, std::string_view table);
    static Result<WordFile> open_word6(std::string_view word, unsigned code_page, std::string_view code_page_table);

    WordVersion version() const { return version_; }

    std::string_view word() const { return word_; }
    std::string_view table() const { return table_; }
    // The offset in the table stream and the size of a part; none when absent or beyond the table.
    std::optional<std::pair<std::size_t, std::size_t>> locate(FibPart part) const;
    // The part's bytes; empty when absent.
    std::string_view part(FibPart part) const;
    // The length of a story in characters.
    std::uint32_t length(Story story) const;

    // The pieces of the text in order, each within the WordDocument stream.
    Result<std::vector<TextPiece>> pieces() const;
    // Character `i` of a piece.
    std::uint32_t character(const TextPiece& piece, std::size_t i) const;
    // Its offset in the WordDocument stream, where the paragraph properties find it.
    static std::uint32_t offset(const TextPiece& piece, std::size_t i) {
        return static_cast<std::uint32_t>(piece.offset + (piece.compressed ? i : i * 2));
    }

private:
    WordFile(WordVersion version, std::string_view word, std::string_view table, std::size_t longs, std::size_t pairs)
        : version_(version), word_(word), table_(table), longs_(longs), pairs_(pairs) {}
    std::optional<std::pair<std::size_t, std::size_t>> locate_at(std::size_t at) const;
    // The Word 6.0 and 95 text, in one piece or in the pieces of its table.
    Result<std::vector<TextPiece>> word6_pieces(std::string_view pieces_table) const;

    WordVersion version_;
    std::string_view word_;
    std::string_view table_;
    std::size_t longs_;  // where the story lengths begin
    std::size_t pairs_;  // where the (offset, size) pairs begin; before Word 97 each part has its place
    unsigned code_page_ = 1252;
    std::string_view code_page_table_;
};

}  // namespace pagemill
