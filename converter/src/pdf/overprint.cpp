#include "pdf/overprint.h"

#include <cmath>
#include <string_view>

namespace pagemill::pdf {
namespace {

// How far apart a glyph and its repeat may lie, as shares of the font size.
constexpr double along_reach = 0.1;
constexpr double across_reach = 0.2;

std::uint64_t text_hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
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
    std::uint64_t text = text_hash(glyph.text);
    if (!follows)
        for (std::size_t i = 0; i < count_; ++i)
            if (matches(recent_[i], text, glyph)) return repeating_ = true;
    repeating_ = false;
    recent_[next_] = {text, glyph.start, glyph.size};
    next_ = (next_ + 1) % recent_.size();
    if (count_ < recent_.size()) ++count_;
    return false;
}

}  // namespace pagemill::pdf
