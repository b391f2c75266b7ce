#pragma once
// A page's text from its glyphs, taken in the order the page draws them: a space where the
// page shows a gap between two glyphs or a glyph of white space, a line break where the
// baseline moves, and an accent
// drawn as a glyph of its own joined to the letter it is drawn over; each line then in reading
// order (bidi.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pagemill/pagemill.h"

namespace pagemill::pdf {

struct Point {
    double x = 0, y = 0;
};

// A glyph as drawn, in page space.
struct PlacedGlyph {
    std::string_view text;  // what it stands for; empty for a glyph without text
    Point start;            // its origin on the baseline
    Point end;              // the end of its advance width (without character or word spacing)
    Point direction;        // the baseline's unit vector
    double size = 0;        // the font size as drawn
};

// `letter` (UTF-8) with the combining `mark` over its first character: precomposed where
// Unicode has the pair as one character (a dotless i or j taking the dotted one's), else the
// character followed by the mark.
std::string with_mark(std::string_view letter, std::uint32_t mark);

class TextLayout {
public:
    void add(const PlacedGlyph& glyph);
    // The next glyph starts a line, wherever it lies (T*, ' and ").
    void request_line() { line_requested_ = true; }
    std::size_t size() const { return text_.size(); }
    // The text in reading order, its right-to-left table from `outside` where the converter has
    // none inside (bidi::in_reading_order).
    std::string finish(OutsideTables* outside);

private:
    enum class Break { none, space, line };
    Break gap_before(const PlacedGlyph& glyph) const;
    void emit(Break separator, std::string_view text);
    void flush_accent();
    bool joins_accent(const PlacedGlyph& glyph) const;
    bool over_previous(const PlacedGlyph& accent) const;

    std::string text_;
    bool any_ = false;            // a glyph has been placed
    PlacedGlyph previous_;        // the last glyph placed (its text is not kept)
    double previous_size_ = 0;
    Point previous_start_;
    Break pending_ = Break::none;  // the strongest break since the last text written
    bool line_requested_ = false;
    // An accent waiting for the letter drawn under it.
    bool accent_waiting_ = false;
    std::string accent_text_;
    PlacedGlyph accent_;
    Break accent_break_ = Break::none;
};

}  // namespace pagemill::pdf
