#pragma once
// Glyphs drawn again over themselves are seen once: fake bold made by drawing a string two or
// three times a little apart, a shadow drawn first in another colour. A glyph with the text and
// size of one drawn shortly before, its origin within a tenth of the size of that one's along the
// baseline and a fifth across, repeats it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "pdf/text_layout.h"

namespace pagemill::pdf {

class Overprint {
public:
    // Whether the glyph repeats one drawn before; it is remembered when it does not.
    bool repeats(const PlacedGlyph& glyph);

private:
    struct Seen {
        std::uint64_t text = 0;  // its text as a number
        Point start;
        double size = 0;
    };
    bool matches(const Seen& seen, std::uint64_t text, const PlacedGlyph& glyph) const;

    // The glyphs of about a paragraph, in blocks that each know the box their glyphs' origins
    // lie in, so that a glyph far from them all is looked up in a few steps: a repeat is drawn
    // soon after what it repeats, and near it.
    struct Block {
        std::array<Seen, 32> seen{};
        std::size_t count = 0;
        Point low, high;
    };
    std::array<Block, 8> blocks_{};
    std::size_t current_ = 0;
    bool any_ = false;
    bool repeating_ = false;  // the last glyph was a repeat: those after it are checked too
    Point last_end_;
};

}  // namespace pagemill::pdf
