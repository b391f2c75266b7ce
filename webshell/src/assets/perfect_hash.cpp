// Lookup in a hash-and-displace perfect hash: one keyed hash picks a
// displacement pair, the pair picks the only slot that can hold the key.
#include <webshell/assets.h>

namespace webshell {

std::optional<std::size_t> perfect_hash_index(std::uint64_t hash_key,
                                              std::span<const Displacement> displacements,
                                              std::size_t entry_count, std::string_view key) {
    if (displacements.empty() || entry_count == 0) return std::nullopt;
    const auto [h1, h2] = siphash13_128(
        0, hash_key,
        std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
    const auto g = static_cast<std::uint32_t>(h1 >> 32);
    const auto f1 = static_cast<std::uint32_t>(h1);
    const auto f2 = static_cast<std::uint32_t>(h2);
    const auto [d1, d2] = displacements[g % displacements.size()];
    const std::uint32_t slot = d2 + f1 * d1 + f2;
    return slot % entry_count;
}

template <class Entry>
const Entry* PerfectHashMap<Entry>::find(std::string_view path) const {
    const auto index = perfect_hash_index(key, displacements, entries.size(), path);
    if (!index) return nullptr;
    const Entry& entry = entries[*index];
    return entry.path == path ? &entry : nullptr;
}

template struct PerfectHashMap<AssetEntry>;
template struct PerfectHashMap<PageHashEntry>;

}  // namespace webshell
