#pragma once
// The numbers a list shows: each level counts on from its start value, and an item of a level
// starts the deeper levels afresh.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "text/markdown.h"

namespace pagemill {

// What a list item shows: a bullet, or a number.
struct ListMark {
    ListKind kind = ListKind::bullet;
    int number = 0;
};

class ListNumbers {
public:
    static constexpr int levels = 10;

    // The number of the next item at `level`; a fresh level begins at `start`.
    int next(int level, int start) {
        std::size_t at = index(level);
        int number = counts_[at] ? *counts_[at] + 1 : start;
        counts_[at] = number;
        std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(at) + 1, counts_.end(), std::nullopt);
        return number;
    }
    // The next item at `level` shows `number`.
    void restart(int level, int number) { counts_[index(level)] = number - 1; }
    void clear() { counts_.fill(std::nullopt); }
    // The number the last item at `level` showed; none before the first or after a higher level's item.
    std::optional<int> count(int level) const { return counts_[index(level)]; }

private:
    static std::size_t index(int level) { return static_cast<std::size_t>(std::clamp(level, 0, levels - 1)); }
    std::array<std::optional<int>, levels> counts_{};
};

}  // namespace pagemill
