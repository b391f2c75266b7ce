#include "pdf/standard_widths.h"

#include <algorithm>
#include <string>

namespace pagemill::pdf {
namespace {

// Names that stand for a standard font, as viewers resolve them.
struct Alias {
    std::string_view name;
    std::string_view standard;
};
constexpr std::array<Alias, 15> aliases{{
    {"Arial", "Helvetica"},
    {"Arial-Bold", "Helvetica-Bold"},
    {"Arial-Italic", "Helvetica-Oblique"},
    {"Arial-BoldItalic", "Helvetica-BoldOblique"},
    {"TimesNewRoman", "Times-Roman"},
    {"TimesNewRoman-Bold", "Times-Bold"},
    {"TimesNewRoman-Italic", "Times-Italic"},
    {"TimesNewRoman-BoldItalic", "Times-BoldItalic"},
    {"CourierNew", "Courier"},
    {"CourierNew-Bold", "Courier-Bold"},
    {"CourierNew-Italic", "Courier-Oblique"},
    {"CourierNew-BoldItalic", "Courier-BoldOblique"},
    {"StandardSymbols", "Symbol"},
    {"D050000L", "ZapfDingbats"},
    {"Dingbats", "ZapfDingbats"},
}};

// "ABCDEF+Name" and "Name,Bold" as "Name" and "Name-Bold"; "TimesNewRomanPS-BoldMT" and the
// like lose their "PS" and "MT".
std::string plain_name(std::string_view name) {
    if (name.size() > 7 && name[6] == '+' && std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
        name.remove_prefix(7);
    std::string out(name);
    std::replace(out.begin(), out.end(), ',', '-');
    if (out.ends_with("MT")) out.resize(out.size() - 2);
    if (auto ps = out.find("PS"); ps != std::string::npos && ps > 0 && (ps + 2 == out.size() || out[ps + 2] == '-')) out.erase(ps, 2);
    return out;
}

// The standard font's own name for `base_font`.
std::string standard_name(std::string_view base_font) {
    std::string name = plain_name(base_font);
    for (const Alias& alias : aliases)
        if (alias.name == name) name = alias.standard;
    return name;
}

}  // namespace

const std::array<std::uint16_t, 224>* symbolic_standard_text(std::string_view base_font) {
    std::string name = standard_name(base_font);
    for (const SymbolicFontText& font : symbolic_font_text)
        if (font.name == name) return &font.unicode;
    return nullptr;
}

bool set_standard_widths(std::string_view base_font, GlyphWidths& widths) {
    std::string name = standard_name(base_font);
    auto font = std::find_if(standard_font_widths.begin(), standard_font_widths.end(),
                             [&](const StandardFontWidths& f) { return f.name == name; });
    if (font == standard_font_widths.end()) return false;
    // A code the font has no glyph for draws nothing and does not move the pen.
    widths.set_missing(0);
    // Runs of codes of one width as one range: a fixed-pitch font is a single one.
    const auto& table = *font->widths;
    for (std::size_t first = 0, last = 0; first < table.size(); first = last) {
        for (last = first + 1; last < table.size() && table[last] == table[first];) ++last;
        if (table[first] != 0)
            widths.set(standard_first_code + static_cast<std::uint32_t>(first), standard_first_code + static_cast<std::uint32_t>(last - 1),
                       table[first] * 0.001);
    }
    return true;
}

}  // namespace pagemill::pdf
