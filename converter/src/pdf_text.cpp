// The text of a PDF's pages: content streams read for their text operators, character
// codes mapped to Unicode through each font's ToUnicode map (else as Windows-1252).
#include <cmath>

#include "cp1252.h"
#include "errors.h"
#include "formats.h"
#include "markdown.h"
#include "pdf_document.h"
#include "xml.h"

namespace pagemill {
namespace {

using namespace pdf;

// Takes at most the first four bytes, so the value fits 32 bits; the bytes 01 41 give 0x141 and an
// empty view gives 0. Length is not kept, so 41 and 00 41 are the same key.
std::uint32_t big_endian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (unsigned char c : bytes.substr(0, 4)) value = (value << 8) | c;
    return value;
}

// UTF-16BE bytes (a ToUnicode destination) as UTF-8.
std::string utf16_to_utf8(std::string_view bytes) {
    std::string out;
    // Steps by whole two-byte units; an odd byte at the end is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t unit = (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
        if (unit >= 0xd800 && unit < 0xdc00 && i + 3 < bytes.size()) {
            std::uint32_t low = (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
            if (low >= 0xdc00 && low < 0xe000) {
                // A surrogate pair joined into one character: D83D DE00 gives 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600.
                append_utf8(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                i += 2;
                continue;
            }
        }
        append_utf8(out, unit);
    }
    return out;
}

// How to decode one font's strings. The defaults, one-byte codes and no map, make decode_text read
// the bytes as Windows-1252.
struct Font {
    std::map<std::uint32_t, std::string> to_unicode;
    std::size_t code_bytes = 1;
    bool has_map = false;
    bool composite = false;
};

// bfchar and bfrange entries of a ToUnicode CMap.
void read_cmap(std::string_view text, Font& font) {
    Parser parser(text);
    std::vector<Object> operands;
    constexpr std::size_t max_range = 65536;
    // Objects collect as operands until a keyword uses them. A parse error ends the reading but
    // keeps the entries mapped so far.
    while (auto next = parser.next()) {
        if (!*next) return;
        Object object = std::move(next->value());
        const Keyword* keyword = object.keyword();
        if (!keyword) {
            operands.push_back(std::move(object));
            continue;
        }
        if (keyword->text == "endcodespacerange" && !operands.empty() && operands[0].string()) {
            // The code length comes from the low end of the first range, held to 1 to 4 bytes:
            // <0000> <FFFF> gives 2. It is one length for the whole font, and decode_text relies
            // on it being at least 1 to advance.
            font.code_bytes = std::max<std::size_t>(1, std::min<std::size_t>(4, operands[0].string()->bytes.size()));
        } else if (keyword->text == "endbfchar") {
            for (std::size_t i = 0; i + 1 < operands.size(); i += 2)
                if (operands[i].string() && operands[i + 1].string()) {
                    font.to_unicode[big_endian(operands[i].string()->bytes)] = utf16_to_utf8(operands[i + 1].string()->bytes);
                    font.has_map = true;
                }
        } else if (keyword->text == "endbfrange") {
            // Operands come in threes: low code, high code, then either one starting destination
            // or an array of destinations.
            for (std::size_t i = 0; i + 2 < operands.size(); i += 3) {
                if (!operands[i].string() || !operands[i + 1].string()) continue;
                std::uint32_t low = big_endian(operands[i].string()->bytes);
                std::uint32_t high = big_endian(operands[i + 1].string()->bytes);
                // The reversed case is tested first because the unsigned subtraction would wrap. A
                // skipped range does not set has_map.
                if (high < low || high - low > max_range) continue;
                font.has_map = true;
                if (const StringBytes* start = operands[i + 2].string()) {
                    std::string base = start->bytes;
                    // Consecutive codes take consecutive destinations by stepping the last byte:
                    // <10> <12> <0041> maps 0x10 to A, 0x11 to B and 0x12 to C.
                    for (std::uint32_t code = low; code <= high; ++code) {
                        font.to_unicode[code] = utf16_to_utf8(base);
                        if (!base.empty()) base.back() = static_cast<char>(base.back() + 1);
                    }
                } else if (const Array* list = operands[i + 2].array()) {
                    // The array form gives each code its own destination; codes past the end of a
                    // short array stay unmapped.
                    for (std::uint32_t code = low; code <= high && code - low < list->size(); ++code)
                        if (const StringBytes* s = (*list)[code - low].string()) font.to_unicode[code] = utf16_to_utf8(s->bytes);
                }
            }
        }
        // Drops the entry count that stands before a "begin" keyword, which would otherwise shift
        // the pairs and triples read at the matching "end".
        if (keyword->text.starts_with("begin") || keyword->text.starts_with("end") || keyword->text == "def") operands.clear();
    }
}

std::string decode_text(const Font& font, std::string_view bytes) {
    std::string out;
    if (!font.has_map) {
        if (font.composite) return out;  // two-byte codes without a map carry no readable text
        for (unsigned char c : bytes) append_utf8(out, cp1252_to_unicode(c));
        return out;
    }
    // With two-byte codes, 00 41 00 42 looks up 0x41 and then 0x42. A code the map lacks adds
    // nothing to the text.
    for (std::size_t i = 0; i < bytes.size(); i += font.code_bytes) {
        auto found = font.to_unicode.find(big_endian(bytes.substr(i, font.code_bytes)));
        if (found != font.to_unicode.end()) out += found->second;
    }
    return out;
}

// Reads the text of one page. It keeps references to the document and the page, so both must
// outlive it, and read() is meant for one call because it moves the text out.
class PageText {
public:
    PageText(Document& document, const Page& page) : document_(document), page_(page) {}

    Result<std::string> read() {
        auto contents = page_.dict.find("Contents");
        if (contents == page_.dict.end()) return std::string{};
        std::vector<Object> parts;
        // Contents may be a single stream or an array of them; both become a list of parts.
        if (const Array* list = document_.resolve(contents->second).array()) parts = *list;
        else parts.push_back(contents->second);
        std::string program;
        // The parts are joined before parsing because an operator's operands may stand in an
        // earlier stream than the operator. The newline keeps the last token of one part from
        // running into the first of the next.
        for (const Object& part : parts) {
            auto data = document_.stream_data(part);
            if (!data) continue;
            if (!*data) return data->error();
            program += data->value();
            program += '\n';
        }
        interpret(program);
        return std::move(text_);
    }

private:
    // Looks a font up by its resource name, once per page. The reference stays valid as more fonts
    // are added, since std::map does not move its elements; current_ depends on that.
    const Font& font(const std::string& name) {
        auto cached = fonts_.find(name);
        if (cached != fonts_.end()) return cached->second;
        // The entry is made before the lookup, so a font that cannot be found is cached too, with
        // the default decoding.
        Font& font = fonts_[name];
        const Dict* font_dict = nullptr;
        if (auto list = page_.resources.find("Font"); list != page_.resources.end())
            if (const Dict* fonts = document_.dict(list->second))
                if (auto entry = fonts->find(name); entry != fonts->end()) font_dict = document_.dict(entry->second);
        if (!font_dict) return font;
        if (auto subtype = font_dict->find("Subtype"); subtype != font_dict->end() && subtype->second.name())
            font.composite = subtype->second.name()->text == "Type0";
        // Set before the map is read, so that a codespace range in the map can still replace it.
        if (font.composite) font.code_bytes = 2;
        if (auto map = font_dict->find("ToUnicode"); map != font_dict->end()) {
            auto data = document_.stream_data(map->second);
            if (data && *data) read_cmap(data->value(), font);
        }
        return font;
    }

    void show(std::string_view bytes) {
        text_ += decode_text(current_ ? *current_ : plain_, bytes);
    }

    void new_line() {
        if (!text_.empty() && text_.back() != '\n') text_ += '\n';
    }

    // Runs the content program: operands collect until an operator, which uses and then clears
    // them. A parse error ends the page with the text gathered so far.
    void interpret(std::string_view program) {
        Parser parser(program);
        std::vector<Object> operands;
        while (auto next = parser.next()) {
            if (!*next) return;
            Object object = std::move(next->value());
            const Keyword* keyword = object.keyword();
            if (!keyword) {
                // Bounds the memory a long run of operands can take; an array counts as one
                // operand.
                if (operands.size() < 64) operands.push_back(std::move(object));
                continue;
            }
            const std::string& op = keyword->text;
            // A missing or non-numeric operand counts as 0.
            auto number = [&](std::size_t i) { return i < operands.size() ? operands[i].number().value_or(0) : 0; };
            if (op == "BI") {
                skip_inline_image(parser, program);
            } else if (op == "Tf" && !operands.empty() && operands[0].name()) {
                current_ = &font(operands[0].name()->text);
            } else if ((op == "Tj" || op == "'") && !operands.empty() && operands.back().string()) {
                if (op == "'") new_line();
                show(operands.back().string()->bytes);
            } else if (op == "\"" && operands.size() >= 3 && operands[2].string()) {
                // This operator takes word spacing, character spacing and then the string, hence
                // the third operand.
                new_line();
                show(operands[2].string()->bytes);
            } else if (op == "TJ" && !operands.empty() && operands[0].array()) {
                // Numbers between the strings move the next one, and a negative number widens the
                // gap. Below -200 it counts as a word space: [(Hel) -20 (lo) -300 (all)] gives
                // "Hello all".
                for (const Object& item : *operands[0].array()) {
                    if (const StringBytes* s = item.string()) show(s->bytes);
                    else if (item.number().value_or(0) < -200 && !text_.empty() && text_.back() != ' ') text_ += ' ';
                }
            } else if (op == "Td" || op == "TD") {
                // A vertical move starts a line and a move to the right alone gives a space: "0
                // -14 Td" breaks the line, "30 0 Td" separates words.
                if (std::fabs(number(1)) > 0.01) new_line();
                else if (number(0) > 0 && !text_.empty() && text_.back() != ' ' && text_.back() != '\n') text_ += ' ';
            } else if (op == "T*") {
                new_line();
            } else if (op == "Tm") {
                double y = number(5);
                // The sixth operand is the vertical position. It is compared with that of the
                // previous Tm only, and the first Tm has nothing to compare with.
                if (has_y_ && std::fabs(y - last_y_) > 0.01) new_line();
                last_y_ = y;
                has_y_ = true;
            } else if (op == "ET") {
                // Keeps the words of the next text object from joining these when no line break
                // comes between.
                if (!text_.empty() && text_.back() != '\n' && text_.back() != ' ') text_ += ' ';
            }
            operands.clear();
            if (text_.size() > limits::max_output) return;
        }
    }

    // Inline image data is binary: skip to its "EI".
    static void skip_inline_image(Parser& parser, std::string_view program) {
        // Searches the raw program, as the parser cannot read image bytes as tokens. Parsing
        // resumes just after "EI", or stops at the program's end when either marker is missing.
        std::size_t at = program.find("ID", parser.position());
        std::size_t end = at == std::string_view::npos ? std::string_view::npos : program.find("EI", at + 2);
        parser.seek(end == std::string_view::npos ? program.size() : end + 2);
    }

    Document& document_;
    const Page& page_;
    std::map<std::string, Font> fonts_;
    Font plain_;
    // Null until the first Tf that names a font, and plain_ is used until then; afterwards it
    // points into fonts_.
    const Font* current_ = nullptr;
    std::string text_;
    double last_y_ = 0;
    bool has_y_ = false;
};

}  // namespace

Result<std::string> convert_pdf(Bytes bytes) {
    std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto document = Document::open(file);
    if (!document) return document.error();
    auto pages = document.value().pages();
    if (pages.size() >= limits::max_pages) return resource_limit("pdf: too many pages");
    MarkdownWriter writer;
    for (const Page& page : pages) {
        // A new reader for each page, since font names belong to the page's own resources. An
        // error on one page fails the whole conversion, while reaching the output limit ends it
        // with the text so far.
        auto text = PageText(document.value(), page).read();
        if (!text) return text.error();
        writer.lines(text.value());
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
