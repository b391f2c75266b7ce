// Reading a font dictionary into the Font the text reader uses: widths, encodings, CMaps and
// what the embedded font program tells.
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "containers/xml.h"
#include "outside_tables.h"
#include "pdf/fonts/cff.h"
#include "pdf/cmap.h"
#include "pdf/fonts/glyph_names.h"
#include "pdf/fonts/truetype.h"
#include "pdf/fonts/type1.h"
#include "pdf/unicode_compatibility.h"
#include "pdf/pdf_font.h"
#include "pdf/standard_widths.h"
#include "text/cp1252.h"

namespace pagemill::pdf {
namespace {

using fonts::is_letters;

std::optional<double> number(Document& document, const Object& object) { return document.resolve(object).number(); }

std::optional<double> entry_number(Document& document, const Dict& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? std::nullopt : number(document, found->second);
}

const Array* entry_array(Document& document, const Dict& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? nullptr : document.resolve(found->second).array();
}

// A width array's code, when it is one.
std::optional<std::uint32_t> code_of(std::optional<double> value) {
    constexpr double max_code = 0xffffff;
    if (!value || !(*value >= 0 && *value <= max_code)) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// /FirstChar and /Widths, and the descriptor's /MissingWidth for codes outside them. The
// standard fonts may come without widths: theirs are known; for other fonts half an em, about an
// average Latin letter, stands in.
void read_simple_widths(Document& document, const Dict& font_dict, double scale, GlyphWidths& widths) {
    constexpr double unknown_width = 0.5;
    const Array* list = entry_array(document, font_dict, "Widths");
    auto first = code_of(entry_number(document, font_dict, "FirstChar").value_or(0));
    if (!list || !first) {
        widths.set_missing(unknown_width);
        if (auto base = font_dict.find("BaseFont"); base != font_dict.end() && base->second.name())
            set_standard_widths(base->second.name()->text, widths);
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto width = number(document, (*list)[i])) widths.set(*first + i, *first + i, *width * scale);
    if (auto descriptor = font_dict.find("FontDescriptor"); descriptor != font_dict.end())
        if (const Dict* fields = document.dict(descriptor->second))
            widths.set_missing(entry_number(document, *fields, "MissingWidth").value_or(0) * scale);
}

// A CID font's /DW and /W ("c [w1 w2 ...]" and "c_first c_last w" entries), by CID.
void read_cid_widths(Document& document, const Dict& cid_font, GlyphWidths& widths) {
    constexpr double scale = 0.001;
    widths.set_missing(entry_number(document, cid_font, "DW").value_or(1000) * scale);
    const Array* list = entry_array(document, cid_font, "W");
    if (!list) return;
    for (std::size_t i = 0; i + 1 < list->size();) {
        auto first = code_of(number(document, (*list)[i]));
        if (!first) return;
        if (const Array* each = document.resolve((*list)[i + 1]).array()) {
            for (std::size_t k = 0; k < each->size(); ++k)
                if (auto width = number(document, (*each)[k])) widths.set(*first + k, *first + k, *width * scale);
            i += 2;
            continue;
        }
        if (i + 2 >= list->size()) return;
        auto last = code_of(number(document, (*list)[i + 1]));
        auto width = number(document, (*list)[i + 2]);
        if (last && width && *first <= *last) widths.set(*first, *last, *width * scale);
        i += 3;
    }
}

const Object* entry(const Dict& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

std::string name_of(Document& document, const Dict& dict, const char* key) {
    const Object* value = entry(dict, key);
    const Name* name = value ? document.resolve(*value).name() : nullptr;
    return name ? name->text : std::string{};
}

// The font program a descriptor embeds, with its kind: "FontFile", "FontFile2", or
// "FontFile3" and the stream's own subtype ("FontFile3/Type1C").
struct Program {
    std::string kind;
    std::string data;
};

// An OpenType program read as what it wraps: its CFF table as a CFF program, or with TrueType
// outlines as a TrueType program, whose character map stands in the same place.
Program opened_type(Program program) {
    std::string_view cff = fonts::sfnt_table(program.data, "CFF ");
    if (cff.empty()) return {"FontFile2", std::move(program.data)};
    return {"FontFile3/Type1C", std::string(cff)};
}

std::optional<Program> font_program(Document& document, const Dict& font) {
    const Object* descriptor_entry = entry(font, "FontDescriptor");
    const Dict* descriptor = descriptor_entry ? document.dict(*descriptor_entry) : nullptr;
    if (!descriptor) return std::nullopt;
    for (const char* kind : {"FontFile", "FontFile2", "FontFile3"}) {
        const Object* file = entry(*descriptor, kind);
        if (!file) continue;
        auto data = document.stream_data(*file);
        if (!data || !*data) return std::nullopt;
        Program program{kind, std::move(data->value())};
        if (const Dict* stream = document.dict(*file); stream && program.kind == "FontFile3")
            program.kind += "/" + name_of(document, *stream, "Subtype");
        if (program.kind == "FontFile3/OpenType") return opened_type(std::move(program));
        return program;
    }
    return std::nullopt;
}

// The encoding a font program has built in, when it has one.
std::optional<fonts::EncodingNames> built_in_encoding(const std::optional<Program>& program) {
    if (!program) return std::nullopt;
    if (program->kind == "FontFile") return fonts::read_type1_encoding(program->data);
    if (program->kind == "FontFile3/Type1C")
        if (auto cff = fonts::read_cff(program->data)) return cff->encoding;
    return std::nullopt;
}

// One of the named base encodings as text, code by code; Windows-1252 unless named otherwise.
std::array<std::string, 256> base_encoding(const std::string& name) {
    std::array<std::string, 256> text;
    fonts::EncodingNames standard;
    if (name == "StandardEncoding") standard = fonts::standard_encoding();
    for (std::size_t code = 0; code < text.size(); ++code) {
        auto byte = static_cast<std::uint8_t>(code);
        std::uint32_t code_point = name == "MacRomanEncoding" ? fonts::mac_roman_to_unicode(byte) : cp1252_to_unicode(byte);
        if (name == "StandardEncoding") text[code] = fonts::glyph_text(standard[code]);
        else if (code_point >= 0x20) append_text_character(text[code], code_point);
        if (!is_letters(text[code])) text[code].clear();
    }
    return text;
}

// A simple font's text for each code: the font program's built-in encoding, or the named base
// encoding; then the Differences. A glyph name that names nothing known keeps the base's text.
void read_simple_encoding(Document& document, const Dict& font_dict, const std::optional<Program>& program, Font& font) {
    const Object* encoding_entry = entry(font_dict, "Encoding");
    const Object* encoding = encoding_entry ? &document.resolve(*encoding_entry) : nullptr;
    std::string base_name = encoding && encoding->name() ? encoding->name()->text : std::string{};
    const Dict* differences_dict = encoding ? encoding->dict() : nullptr;
    if (differences_dict) base_name = name_of(document, *differences_dict, "BaseEncoding");
    font.by_code = base_encoding(base_name);
    if (base_name.empty()) {
        if (auto names = built_in_encoding(program)) {
            for (std::size_t code = 0; code < names->size(); ++code)
                if (std::string text = fonts::glyph_text((*names)[code]); !text.empty()) font.by_code[code] = std::move(text);
        } else if (const auto* symbolic = symbolic_standard_text(name_of(document, font_dict, "BaseFont"))) {
            // Symbol and ZapfDingbats, named without a program: their own encodings, not Latin letters.
            for (std::size_t code = 0; code < font.by_code.size(); ++code) {
                std::uint16_t unicode = code >= standard_first_code ? (*symbolic)[code - standard_first_code] : 0;
                font.by_code[code].clear();
                if (unicode >= 0x20) append_text_character(font.by_code[code], unicode);
            }
        }
    }
    const Object* differences = differences_dict ? entry(*differences_dict, "Differences") : nullptr;
    const Array* list = differences ? document.resolve(*differences).array() : nullptr;
    if (!list) return;
    std::size_t code = 0;
    for (const Object& item : *list) {
        if (auto number = document.resolve(item).number()) {
            code = *number >= 0 && *number < 256 ? static_cast<std::size_t>(*number) : font.by_code.size();
        } else if (const Name* name = item.name(); name && code < font.by_code.size()) {
            if (std::string text = fonts::glyph_text(name->text); !text.empty()) font.by_code[code] = std::move(text);
            ++code;
        }
    }
}

// What a TrueType program tells of a glyph's text: its character map's Unicode, else its name.
// It reads the program's bytes, which must outlive it.
class TrueTypeGlyphs {
public:
    explicit TrueTypeGlyphs(std::string_view program)
        : unicode_(fonts::read_truetype_cmap(program).unicode_by_glyph), names_(fonts::read_truetype_glyph_names(program)) {}

    bool empty() const { return unicode_.empty() && names_.empty(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(std::max(unicode_.size(), names_.size())); }

    std::string text(std::uint32_t glyph) const {
        std::string out;
        if (glyph < unicode_.size() && unicode_[glyph] >= 0x20) append_text_character(out, unicode_[glyph]);
        else if (glyph < names_.size()) out = fonts::glyph_text(names_[glyph]);
        return out;
    }

private:
    std::vector<std::uint32_t> unicode_;
    std::vector<std::string_view> names_;
};

// A font whose descriptor flags it symbolic: its codes are its program's own, not a standard
// encoding's.
bool is_symbolic(Document& document, const Dict& font_dict) {
    const Object* descriptor = entry(font_dict, "FontDescriptor");
    const Dict* fields = descriptor ? document.dict(*descriptor) : nullptr;
    if (!fields) return false;
    constexpr std::uint32_t symbolic_flag = 4;
    auto flags = code_of(entry_number(document, *fields, "Flags"));  // a whole number in range, or none
    return flags && (*flags & symbolic_flag);
}

// The codes of a simple TrueType font that its encoding leaves without text, through the glyphs
// its program's symbol or Macintosh subtable gives them: for a symbolic font, or one that names no
// encoding, whose codes are the program's.
void read_truetype_codes(std::string_view program, Font& font) {
    if (std::none_of(font.by_code.begin(), font.by_code.end(), [](const std::string& text) { return text.empty(); })) return;
    TrueTypeGlyphs glyphs(program);
    if (glyphs.empty()) return;
    auto by_code = fonts::read_truetype_code_glyphs(program);
    for (std::size_t code = 0; code < by_code.size(); ++code)
        if (font.by_code[code].empty() && by_code[code]) font.by_code[code] = glyphs.text(by_code[code]);
}

// A name among names separated by spaces.
bool is_listed(std::string_view names, std::string_view name) {
    for (std::size_t at = 0; at < names.size();) {
        std::size_t end = std::min(names.find(' ', at), names.size());
        if (names.substr(at, end - at) == name) return true;
        at = end + 1;
    }
    return false;
}

// The character collections whose CID-to-Unicode tables the host may supply.
bool is_known_collection(std::string_view name) { return is_listed(outside_tables::collections, name); }

// The predefined CMaps whose tables the host may supply.
bool is_known_cmap(std::string_view name) { return is_listed(outside_tables::cmaps, name); }

std::string collection_of(Document& document, const Dict& cid_font) {
    const Object* info_entry = entry(cid_font, "CIDSystemInfo");
    const Dict* info = info_entry ? document.dict(*info_entry) : nullptr;
    if (!info) return {};
    auto text = [&](const char* key) {
        const Object* value = entry(*info, key);
        const StringBytes* bytes = value ? document.resolve(*value).string() : nullptr;
        return bytes ? bytes->bytes : std::string{};
    };
    return text("Registry") + "-" + text("Ordering");
}

// A CID TrueType font's CIDToGIDMap stream, two bytes a CID; std::nullopt for Identity.
std::optional<std::string> cid_to_glyph_map(Document& document, const Dict& cid_font) {
    const Object* map = entry(cid_font, "CIDToGIDMap");
    if (!map || document.resolve(*map).name()) return std::nullopt;
    auto data = document.stream_data(*map);
    if (!data || !*data) return std::nullopt;
    return std::move(data->value());
}

// What the embedded font program tells of each CID's text: a name-keyed CFF's glyph names
// (its CIDs are glyph numbers), a TrueType font's character map through CIDToGIDMap; a
// CID-keyed CFF names its collection.
void read_cid_program(Document& document, const Dict& cid_font, Font& font) {
    auto program = font_program(document, cid_font);
    if (!program) return;
    if (program->kind == "FontFile2") {
        TrueTypeGlyphs glyphs(program->data);
        if (glyphs.empty()) return;
        auto add = [&](std::uint32_t cid, std::uint32_t glyph) {
            if (std::string text = glyphs.text(glyph); !text.empty()) font.by_cid[cid] = std::move(text);
        };
        // Without a map every glyph is its own CID; with one, the CIDs it sends to each glyph.
        auto map = cid_to_glyph_map(document, cid_font);
        if (!map) {
            for (std::uint32_t glyph = 0; glyph < glyphs.size(); ++glyph) add(glyph, glyph);
            return;
        }
        for (std::uint32_t cid = 0; cid * 2 + 1 < map->size(); ++cid) add(cid, big_endian(std::string_view(*map).substr(cid * 2, 2)));
        return;
    }
    if (!program->kind.starts_with("FontFile3")) return;
    auto cff = fonts::read_cff(program->data);
    if (!cff) return;
    if (cff->cid_keyed) {
        if (!is_known_collection(font.collection) && is_known_collection(cff->collection)) font.collection = cff->collection;
        return;
    }
    for (std::size_t glyph = 0; glyph < cff->glyph_names.size(); ++glyph)
        if (std::string text = fonts::glyph_text(cff->glyph_names[glyph]); !text.empty())
            font.by_cid[static_cast<std::uint32_t>(glyph)] = std::move(text);
}

bool is_identity(std::string_view name) { return name == "Identity-H" || name == "Identity-V"; }

// A predefined byte-coded CMap by name, from the host's table; std::nullopt when the host lacks
// it, which is then noted as wanted.
std::optional<CidEncoding> predefined_encoding(const std::string& name, Font& font) {
    if (is_identity(name)) {
        CidEncoding identity;
        identity.add_code_space(std::string_view("\0\0", 2), "\xff\xff");
        identity.add_cids(2, 0, 0xffff, 0);
        return identity;
    }
    if (!is_known_cmap(name) || !font.outside_tables) return std::nullopt;
    auto table = font.outside_tables->tables.find(name);
    if (table == font.outside_tables->tables.end()) {
        font.outside_tables->wanted.insert(name);
        return std::nullopt;
    }
    return read_predefined_cmap(table->second);
}

// The Unicode encodings' codes: UCS-2's two bytes; UTF-16's also four, a pair of surrogates.
void set_unicode_code_spaces(bool utf16, CidEncoding& encoding) {
    using namespace std::string_view_literals;
    if (!utf16) return encoding.add_code_space("\0\0"sv, "\xff\xff"sv);
    encoding.add_code_space("\0\0"sv, "\xd7\xff"sv);
    encoding.add_code_space("\xd8\x00\xdc\x00"sv, "\xdb\xff\xdf\xff"sv);
    encoding.add_code_space("\xe0\x00"sv, "\xff\xff"sv);
}

// A composite font's encoding: Identity, a Unicode encoding, a predefined CMap by name or an
// embedded CMap (which may use a predefined one). True when a predefined CMap's table was
// wanted and not there.
bool read_cid_encoding(Document& document, const Dict& font_dict, Font& font) {
    const Object* encoding_entry = entry(font_dict, "Encoding");
    if (!encoding_entry) return false;
    const Object& encoding = document.resolve(*encoding_entry);
    std::string predefined_name;
    if (const Name* name = encoding.name()) {
        const std::string& text = name->text;
        if (is_identity(text)) return false;
        font.identity_cids = false;
        bool ucs2 = text.find("-UCS2-") != std::string::npos, utf16 = text.find("-UTF16-") != std::string::npos;
        if (text.starts_with("Uni") && (ucs2 || utf16)) {
            font.utf16_codes = true;
            set_unicode_code_spaces(utf16, font.encoding);
            return false;
        }
        predefined_name = text;
    } else {
        auto data = document.stream_data(*encoding_entry);
        if (!data || !*data) return false;
        CMap map = read_cmap(data->value());
        font.identity_cids = false;
        font.encoding = std::move(map.cids);
        predefined_name = std::move(map.base);
    }
    if (predefined_name.empty()) return false;
    auto predefined = predefined_encoding(predefined_name, font);
    if (!predefined) return font.outside_tables && font.outside_tables->wanted.contains(predefined_name);
    font.encoding.use_base(*predefined);
    return false;
}

}  // namespace

Font load_font(Document& document, const Dict* font_dict) {
    Font font;
    if (!font_dict) {
        read_simple_widths(document, {}, 0.001, font.widths);
        font.by_code = base_encoding({});
        return font;
    }
    std::string subtype = name_of(document, *font_dict, "Subtype");
    font.composite = subtype == "Type0";
    if (font.composite) {
        font.widths.set_missing(1);
        font.outside_tables = document.outside_tables();
        bool encoding_wanted = read_cid_encoding(document, *font_dict, font);
        if (const Array* descendants = entry_array(document, *font_dict, "DescendantFonts"); descendants && !descendants->empty())
            if (const Dict* cid_font = document.dict(descendants->front())) {
                read_cid_widths(document, *cid_font, font.widths);
                font.collection = collection_of(document, *cid_font);
                read_cid_program(document, *cid_font, font);
                if (!is_known_collection(font.collection)) font.collection.clear();
            }
        // The CIDs the wanted CMap will give read through the collection: both are asked for at once.
        if (encoding_wanted && !font.collection.empty() && !font.outside_tables->tables.contains(font.collection))
            font.outside_tables->wanted.insert(font.collection);
    } else {
        // A Type 3 font's widths are in its own glyph space, which its font matrix scales.
        double scale = 0.001;
        if (const Array* matrix = subtype == "Type3" ? entry_array(document, *font_dict, "FontMatrix") : nullptr;
            matrix && !matrix->empty())
            scale = number(document, matrix->front()).value_or(scale);
        read_simple_widths(document, *font_dict, scale, font.widths);
        auto program = font_program(document, *font_dict);
        read_simple_encoding(document, *font_dict, program, font);
        if (program && program->kind == "FontFile2" && (is_symbolic(document, *font_dict) || !entry(*font_dict, "Encoding")))
            read_truetype_codes(program->data, font);
    }
    if (auto map = font_dict->find("ToUnicode"); map != font_dict->end()) {
        auto data = document.stream_data(map->second);
        if (data && *data) {
            CMap cmap = read_cmap(data->value());
            font.has_map = !cmap.text.empty();
            // Its code space does not change how codes are cut: a simple font's are single bytes
            // (even where its map is written with two), a composite font's as its encoding says.
            font.to_unicode = std::move(cmap.text);
        }
    }
    return font;
}

}  // namespace pagemill::pdf
