#include "pdf/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "containers/xml.h"
#include "pdf/bidi.h"

namespace pagemill::pdf {
namespace {

// Between two glyphs on one line, a gap wider than this share of the font size is a space.
// Kerning pushes glyphs apart by less (a few hundredths of an em), while the word gaps of tight
// lines that place each word on its own come down to about an eighth.
constexpr double word_gap = 0.1;
// A glyph whose baseline lies further than this share of the font size from the previous
// glyph's starts a new line; raised and lowered text (about a third of an em) stays on its line.
constexpr double line_gap = 0.5;
// A glyph drawn further back than this share of the font size over the glyphs before it is
// other text (as a second text object drawn at the same place). Kerning steps back by less:
// the deepest, in typeset logos, by about a third of an em.
constexpr double overlap_gap = 0.5;
// An accent whose middle lies within this share of a letter's width from the letter's middle
// is drawn over that letter.
constexpr double accent_reach = 0.6;

double along(Point from, Point to, Point direction) { return (to.x - from.x) * direction.x + (to.y - from.y) * direction.y; }
double across(Point from, Point to, Point direction) { return (to.y - from.y) * direction.x - (to.x - from.x) * direction.y; }

// The first code point of UTF-8 text and its length in bytes.
std::pair<std::uint32_t, std::size_t> first_code_point(std::string_view text) {
    if (text.empty()) return {0, 0};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    if (length > text.size()) return {lead, 1};
    std::uint32_t value = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3f);
    return {value, length};
}

// A glyph of white space other than the space itself (a no-break space, the ideographic space
// of CJK fonts), which separates words as a space does.
bool is_other_space(std::string_view text) {
    auto [c, length] = first_code_point(text);
    if (length == 0 || length != text.size()) return false;
    return c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000;
}

// The combining mark a lone accent glyph stands for, when its text is one accent.
std::optional<std::uint32_t> combining_mark(std::string_view text) {
    if (text.empty() || (text.size() == 1 && text[0] != '`' && text[0] != '^' && text[0] != '~')) return std::nullopt;
    auto [c, length] = first_code_point(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    if (c >= 0x300 && c <= 0x36f) return c;
    static constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 17> spacing{{
        {0x60, 0x300}, {0xb4, 0x301}, {0x5e, 0x302}, {0x2c6, 0x302}, {0x7e, 0x303}, {0x2dc, 0x303},
        {0xaf, 0x304}, {0x2c9, 0x304}, {0x2d8, 0x306}, {0x2d9, 0x307}, {0xa8, 0x308}, {0x2da, 0x30a},
        {0x2dd, 0x30b}, {0x2c7, 0x30c}, {0xb8, 0x327}, {0x2db, 0x328}, {0x385, 0x308},
    }};
    for (auto [accent, mark] : spacing)
        if (accent == c) return mark;
    return std::nullopt;
}

// Letters and the precomposed forms they take under each mark, as pairs of characters.
struct Compositions {
    std::uint32_t mark;
    std::u32string_view pairs;
};
constexpr std::array<Compositions, 13> compositions{{
    {0x300, U"AÀEÈIÌOÒUÙaàeèiìoòuùNǸnǹWẀwẁYỲyỳ"},
    {0x301, U"AÁEÉIÍOÓUÚYÝaáeéiíoóuúyýCĆcćNŃnńSŚsśZŹzźLĹlĺRŔrŕGǴgǵ"},
    {0x302, U"AÂEÊIÎOÔUÛaâeêiîoôuûCĈcĉGĜgĝHĤhĥJĴjĵSŜsŝWŴwŵYŶyŷ"},
    {0x303, U"AÃNÑOÕaãnñoõIĨiĩUŨuũ"},
    {0x304, U"AĀaāEĒeēIĪiīOŌoōUŪuū"},
    {0x306, U"AĂaăGĞgğUŬuŭEĔeĕIĬiĭOŎoŏ"},
    {0x307, U"CĊcċEĖeėGĠgġIİZŻzż"},
    {0x308, U"AÄEËIÏOÖUÜYŸaäeëiïoöuüyÿ"},
    {0x30a, U"AÅaåUŮuů"},
    {0x30b, U"OŐoőUŰuű"},
    {0x30c, U"CČcčDĎdďEĚeěNŇnňRŘrřSŠsšTŤtťZŽzž"},
    {0x327, U"CÇcçSŞsşTŢtţGĢgģKĶkķLĻlļNŅnņRŖrŗ"},
    {0x328, U"AĄaąEĘeęIĮiįUŲuų"},
}};

}  // namespace

std::string with_mark(std::string_view letter, std::uint32_t mark) {
    auto [base, length] = first_code_point(letter);
    if (length == 0) return {};
    std::uint32_t dotless = base == 0x131 ? U'i' : base == 0x237 ? U'j' : base;
    std::string out;
    for (const Compositions& table : compositions) {
        if (table.mark != mark) continue;
        for (std::size_t i = 0; i + 1 < table.pairs.size(); i += 2)
            if (table.pairs[i] == dotless) append_utf8(out, table.pairs[i + 1]);
    }
    if (out.empty()) {
        out = letter.substr(0, length);
        append_utf8(out, mark);
    }
    out += letter.substr(length);
    return out;
}

namespace {

double width_of(const PlacedGlyph& glyph) { return along(glyph.start, glyph.end, glyph.direction); }

// How far apart two glyphs' middles lie along the baseline, beside the reach of the wider.
bool drawn_over(const PlacedGlyph& accent, const PlacedGlyph& letter) {
    Point middle_accent{(accent.start.x + accent.end.x) / 2, (accent.start.y + accent.end.y) / 2};
    Point middle_letter{(letter.start.x + letter.end.x) / 2, (letter.start.y + letter.end.y) / 2};
    double size = std::max(accent.size, letter.size);
    double reach = accent_reach * std::max({width_of(accent), width_of(letter), 0.2 * size});
    return std::fabs(along(middle_letter, middle_accent, letter.direction)) <= reach &&
           std::fabs(across(letter.start, accent.start, letter.direction)) <= line_gap * size;
}

}  // namespace

TextLayout::Break TextLayout::gap_before(const PlacedGlyph& glyph) const {
    if (!any_) return Break::none;
    if (line_requested_) return Break::line;
    double size = std::max(glyph.size, previous_size_);
    if (std::fabs(across(previous_.end, glyph.start, glyph.direction)) > line_gap * size) return Break::line;
    double gap = along(previous_.end, glyph.start, glyph.direction);
    if (gap > word_gap * size || gap < -overlap_gap * size) return Break::space;
    return Break::none;
}

void TextLayout::emit(Break separator, std::string_view text) {
    if (separator == Break::none && pending_ == Break::none && text != " ") {
        text_ += text;
        return;
    }
    Break shown = std::max(separator, pending_);
    pending_ = Break::none;
    if (!text_.empty()) {
        if (shown == Break::line && text_.back() != '\n') text_ += '\n';
        else if (shown == Break::space && text_.back() != ' ' && text_.back() != '\n') text_ += ' ';
    }
    if (text == " " && (text_.empty() || text_.back() == ' ' || text_.back() == '\n')) return;
    text_ += text;
}

void TextLayout::flush_accent() {
    if (!accent_waiting_) return;
    accent_waiting_ = false;
    emit(accent_break_, accent_text_);
}

bool TextLayout::over_previous(const PlacedGlyph& accent) const {
    return any_ && pending_ == Break::none && !text_.empty() && text_.back() != ' ' && text_.back() != '\n' &&
           drawn_over(accent, previous_);
}

void TextLayout::add(const PlacedGlyph& placed) {
    PlacedGlyph glyph = placed;
    if (is_other_space(glyph.text)) glyph.text = " ";
    if (accent_waiting_) {
        if (!glyph.text.empty() && !combining_mark(glyph.text) && drawn_over(accent_, glyph)) {
            accent_waiting_ = false;
            emit(accent_break_, with_mark(glyph.text, *combining_mark(accent_text_)));
            previous_ = glyph;
            previous_size_ = glyph.size;
            return;
        }
        flush_accent();
    }
    if (auto mark = combining_mark(glyph.text)) {
        // Drawn back over the letter before it: that letter takes it.
        if (!line_requested_ && over_previous(glyph)) {
            std::size_t start = text_.size();
            while (start > 0 && (static_cast<unsigned char>(text_[start - 1]) & 0xc0) == 0x80) --start;
            if (start > 0) --start;
            std::string letter = text_.substr(start);
            text_.resize(start);
            text_ += with_mark(letter, *mark);
            return;
        }
        // Else it may be drawn before the letter it stands over.
        accent_break_ = std::max(gap_before(glyph), pending_);
        pending_ = Break::none;
        accent_text_.assign(glyph.text);
        accent_ = glyph;
        accent_.text = {};
        accent_waiting_ = true;
        line_requested_ = false;
        any_ = true;
        previous_ = accent_;
        previous_size_ = glyph.size;
        return;
    }
    Break separator = gap_before(glyph);
    line_requested_ = false;
    any_ = true;
    // A glyph without text is passed over, as if not drawn: the gap to the next glyph is
    // measured from the last glyph with text (a space without a character leaves its width).
    if (glyph.text.empty()) {
        pending_ = std::max(pending_, separator);
        return;
    }
    emit(separator, glyph.text);
    previous_ = glyph;
    previous_.text = {};
    previous_size_ = glyph.size;
}

std::string TextLayout::finish(OutsideTables* outside) {
    flush_accent();
    return bidi::in_reading_order(std::move(text_), outside);
}

}  // namespace pagemill::pdf
