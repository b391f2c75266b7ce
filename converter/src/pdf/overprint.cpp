#include "pdf/overprint.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pagemill::pdf {
namespace {

// How far apart a glyph and its repeat may lie, as shares of the font size.
constexpr double along_reach = 0.1;
constexpr double across_reach = 0.2;

// A glyph's text as a number: its bytes themselves when they are few (most glyphs' are one to
// three), else a hash of them.
std::uint64_t text_key(std::string_view text) {
    if (text.size() < 8) {
        std::uint64_t key = text.size();
        for (unsigned char c : text) key = (key << 8) | c;
        return key;
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash | (1ull << 63);
}

double along(Point from, Point to, Point direction) { return (to.x - from.x) * direction.x + (to.y - from.y) * direction.y; }
double across(Point from, Point to, Point direction) { return (to.y - from.y) * direction.x - (to.x - from.x) * direction.y; }

}  // namespace

bool Overprint::matches(const Seen& seen, std::uint64_t text, const PlacedGlyph& glyph) const {
    return seen.text == text && std::fabs(seen.size - glyph.size) <= 0.1 * glyph.size &&
           std::fabs(along(seen.start, glyph.start, glyph.direction)) < along_reach * glyph.size &&
           std::fabs(across(seen.start, glyph.start, glyph.direction)) < across_reach * glyph.size;
}

bool Overprint::repeats(const PlacedGlyph& glyph) {
    if (glyph.text.empty()) return false;
    // A glyph that follows on from the one before it is no repeat unless that one was: only a
    // glyph drawn back or elsewhere is looked up.
    bool follows = any_ && !repeating_ && std::fabs(along(last_end_, glyph.start, glyph.direction)) <= along_reach * glyph.size &&
                   std::fabs(across(last_end_, glyph.start, glyph.direction)) <= across_reach * glyph.size;
    any_ = true;
    last_end_ = glyph.end;
    std::uint64_t text = text_key(glyph.text);
    if (!follows) {
        const double margin = across_reach * glyph.size;
        for (const Block& block : blocks_) {
            if (block.count == 0 || glyph.start.x < block.low.x - margin || glyph.start.x > block.high.x + margin ||
                glyph.start.y < block.low.y - margin || glyph.start.y > block.high.y + margin)
                continue;
            for (std::size_t i = 0; i < block.count; ++i)
                if (matches(block.seen[i], text, glyph)) return repeating_ = true;
        }
    }
    repeating_ = false;
    if (blocks_[current_].count == blocks_[current_].seen.size()) {
        current_ = (current_ + 1) % blocks_.size();
        blocks_[current_].count = 0;
    }
    Block& block = blocks_[current_];
    if (block.count == 0) block.low = block.high = glyph.start;
    block.low = {std::min(block.low.x, glyph.start.x), std::min(block.low.y, glyph.start.y)};
    block.high = {std::max(block.high.x, glyph.start.x), std::max(block.high.y, glyph.start.y)};
    block.seen[block.count++] = {text, glyph.start, glyph.size};
    return false;
}

}  // namespace pagemill::pdf
