// Legacy Word documents: the text of the piece table in the WordDocument stream, paragraph by paragraph.
#include "cfb.h"
#include "bounds.h"
#include "cp1252.h"
#include "errors.h"
#include "little_endian.h"
#include "formats.h"
#include "markdown.h"
#include "xml.h"

namespace pagemill {
namespace {

// The document's characters as code points, in order of the pieces.
Result<std::vector<std::uint32_t>> piece_text(std::string_view word, std::string_view table) {
    if (word.size() < 154 + 272) return malformed("doc: short file information block");
    std::size_t csw = u16le(word, 32);
    std::size_t cslw_at = 34 + csw * 2;
    if (cslw_at + 2 > word.size()) return malformed("doc: short file information block");
    std::size_t blob = cslw_at + 2 + u16le(word, cslw_at) * 4 + 2;
    if (blob + 272 > word.size()) return malformed("doc: short file information block");
    std::size_t clx = u32le(word, blob + 264), clx_size = u32le(word, blob + 268);
    if (clx > table.size() || table.size() - clx < clx_size) return malformed("doc: piece table beyond the end");
    std::string_view rest = table.substr(clx, clx_size);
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
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < pieces; ++i) {
        std::uint32_t from = u32le(plc, i * 4), to = u32le(plc, (i + 1) * 4);
        if (to < from) return malformed("doc: pieces out of order");
        std::uint32_t fc = u32le(plc, (pieces + 1) * 4 + i * 8 + 2);
        bool compressed = (fc & 0x40000000) != 0;
        std::size_t offset = compressed ? (fc & 0x3fffffff) / 2 : fc;
        std::size_t count = to - from;
        std::size_t bytes = compressed ? count : count * 2;
        if (offset > word.size() || word.size() - offset < bytes) return malformed("doc: piece beyond the end");
        if (out.size() + count > limits::max_output) return resource_limit("doc: text over the limit");
        for (std::size_t c = 0; c < count; ++c) {
            if (compressed) {
                unsigned char b = static_cast<unsigned char>(word[offset + c]);
                out.push_back(cp1252_to_unicode(b));
            } else {
                out.push_back(u16le(word, offset + c * 2));
            }
        }
    }
    return out;
}

}  // namespace

Result<std::string> convert_doc(Bytes bytes) {
    auto file = CompoundFile::open(bytes);
    if (!file) return file.error();
    auto word = file.value().read("WordDocument");
    if (!word) return word.error();
    if (word.value().size() < 12 || u16le(word.value(), 0) != 0xa5ec) return malformed("doc: not a Word document");
    std::uint32_t flags = u16le(word.value(), 10);
    if (flags & 0x0100) return encrypted("doc: encrypted");
    auto table = file.value().read(flags & 0x0200 ? "1Table" : "0Table");
    if (!table) return table.error();
    auto text = piece_text(word.value(), table.value());
    if (!text) return text.error();
    MarkdownWriter writer;
    std::string paragraph;
    int field_depth = 0;
    bool in_field_code = false;
    for (std::uint32_t c : text.value()) {
        if (c == 0x13) {
            ++field_depth;
            in_field_code = true;
        } else if (c == 0x14) {
            in_field_code = false;
        } else if (c == 0x15) {
            if (field_depth > 0) --field_depth;
            in_field_code = false;
        } else if (in_field_code && field_depth > 0) {
            continue;
        } else if (c == 0x0d || c == 0x07 || c == 0x0c || c == 0x0b) {
            writer.paragraph(paragraph);
            paragraph.clear();
        } else if (c == 0x09) {
            paragraph += ' ';
        } else if (c >= 0x20) {
            append_utf8(paragraph, c);
        }
    }
    writer.paragraph(paragraph);
    return writer.finish();
}

}  // namespace pagemill
