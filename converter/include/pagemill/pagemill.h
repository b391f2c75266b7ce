#pragma once
// pagemill: documents to Markdown. Bytes (and a file name) in, Markdown text out,
// or an error with one of five codes.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace pagemill {

enum class Format { unknown, doc, docx, odt, pdf, ppt, pptx, rtf, epub, xlsx, ods, odp, csv, xls, xlsb };

enum class ErrorCode { encrypted, unsupported, malformed, resourceLimit, missingPart };

struct Error {
    ErrorCode code;
    std::string message;
};

// A value or the error that stopped it.
template <class T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}
    explicit operator bool() const { return state_.index() == 0; }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

using Bytes = std::span<const std::uint8_t>;

// The format the bytes show (a file's signature and, for zip and compound files, the parts inside).
Format detect_from_bytes(Bytes bytes);

// The format the file name's extension names.
Format detect_from_name(std::string_view name);

// Tables a conversion may need that live outside the converter, so that it stays small: the
// CID-to-Unicode tables of the character collections that CID fonts name ("Adobe-GB1",
// "Adobe-CNS1", "Adobe-Japan1", "Adobe-Korea1"), each three bytes per CID, the code point
// little-endian, 0 for none (as tools/cid-to-unicode.mjs writes them); the predefined CMaps
// that composite fonts name ("GBK-EUC-H", "90ms-RKSJ-H"), as tools/predefined-cmaps.mjs writes
// them; the double-byte code pages of Excel 5.0/95 workbooks ("cp932", "cp936", "cp949",
// "cp950"), as tools/code_pages.py writes them; and, where the converter does not keep it inside,
// the table PDF text that may read right to left is put in reading order with ("right-to-left"),
// as tools/right_to_left_table.py writes it.
struct OutsideTables {
    std::map<std::string, std::string, std::less<>> tables;  // by name
    // Filled by a conversion: the tables its fonts, code pages or text named and `tables` lacked. Their text
    // is left out; a host that supplies them and converts again gets it.
    std::set<std::string, std::less<>> wanted;
};

// The document as Markdown. `unknown` answers `unsupported`.
Result<std::string> convert(Bytes bytes, Format format, OutsideTables& tables);
// The same without outside tables.
Result<std::string> convert(Bytes bytes, Format format);

// The text of a code: "encrypted", "unsupported", "malformed", "resourceLimit", "missingPart".
std::string_view code_name(ErrorCode code);

}  // namespace pagemill
