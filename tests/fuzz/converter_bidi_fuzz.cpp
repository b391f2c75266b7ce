// The reading-order pass on arbitrary bytes: as lines of UTF-8 (well formed or not) and as
// classes, whose reordering must be a permutation of their positions. Each must end, whatever
// it reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdf/bidi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace bidi = pagemill::pdf::bidi;
    std::string input(reinterpret_cast<const char*>(data), size);
    (void)bidi::in_reading_order(input);
    (void)bidi::reordered_line(input);
    std::vector<bidi::Class> classes;
    constexpr unsigned class_count = static_cast<unsigned>(bidi::Class::PDI) + 1;
    for (std::uint8_t byte : input) classes.push_back(static_cast<bidi::Class>(byte % class_count));
    auto levels = bidi::levels(classes, size % 3 == 0 ? std::nullopt : std::optional<std::uint8_t>(size % 3 - 1));
    auto order = bidi::reordered(levels);
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] != i) std::abort();
    return 0;
}
