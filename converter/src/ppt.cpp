// Legacy PowerPoint presentations: the text atoms of the PowerPoint Document stream, slide by slide.
#include "cfb.h"
#include "errors.h"
#include "little_endian.h"
#include "formats.h"
#include "bounds.h"
#include "markdown.h"
#include "xml.h"

namespace pagemill {
namespace {

constexpr std::uint16_t slide_list_with_text = 0x0ff0;
constexpr std::uint16_t slide_persist_atom = 0x03f3;
constexpr std::uint16_t text_chars_atom = 0x0fa0;
constexpr std::uint16_t text_bytes_atom = 0x0fa8;

void write_text(MarkdownWriter& writer, const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\r', start), text.size());
        writer.paragraph(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

Result<std::string> convert_ppt(Bytes bytes) {
    auto file = CompoundFile::open(bytes);
    if (!file) return file.error();
    if (file.value().contains("EncryptedSummary")) return encrypted("ppt: encrypted");
    auto stream = file.value().read("PowerPoint Document");
    if (!stream) return stream.error();
    std::string_view data = stream.value();
    MarkdownWriter writer;
    int slide = 0;
    // Containers are entered (their bodies are records too); only the slide list's text is the slides'
    // (masters and notes carry placeholder texts).
    std::size_t slide_list_end = 0;
    for (std::size_t at = 0; at + 8 <= data.size();) {
        std::uint32_t version = u16le(data, at) & 0x0f;
        std::uint32_t instance = u16le(data, at) >> 4;
        std::uint32_t type = u16le(data, at + 2);
        std::size_t length = u32le(data, at + 4);
        std::size_t body = at + 8;
        if (length > data.size() - body) break;
        if (version == 0x0f) {
            if (type == slide_list_with_text && instance == 0) slide_list_end = body + length;
            at = body;
            continue;
        }
        if (type == slide_persist_atom && body < slide_list_end) {
            if (slide >= static_cast<int>(limits::max_pages)) return resource_limit("ppt: too many slides");
            writer.heading(2, "幻灯片 " + std::to_string(++slide));
        } else if (type == text_chars_atom && body < slide_list_end) {
            std::string text;
            for (std::size_t i = 0; i + 1 < length; i += 2) append_utf8(text, u16le(data, body + i));
            write_text(writer, text);
        } else if (type == text_bytes_atom && body < slide_list_end) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i) append_utf8(text, static_cast<unsigned char>(data[body + i]));
            write_text(writer, text);
        }
        if (writer.over_limit()) break;
        at = body + length;
    }
    return writer.finish();
}

}  // namespace pagemill
