/*
 * Searches for a hash key and displacement pairs that send n known keys to n different slots, with
 * none left empty. build_perfect_hash takes candidate hash keys from a fixed sequence, and
 * try_hash_key spreads the keys over buckets and looks for one pair per bucket. With no randomness
 * involved, the same keys in the same order give the same table.
 */
#include "perfect_hash_builder.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr std::size_t keys_per_pair = 5;
constexpr int hash_key_attempts = 64;

// `g` chooses the bucket; `f1` and `f2` go into the slot formula together with the bucket's pair.
struct KeyHash {
    std::uint32_t g, f1, f2;
};

KeyHash hash_of(std::uint64_t hash_key, std::string_view key) {
    const auto [h1, h2] = webshell::siphash13_128(
        0, hash_key, std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
    return {static_cast<std::uint32_t>(h1 >> 32), static_cast<std::uint32_t>(h1),
            static_cast<std::uint32_t>(h2)};
}

// splitmix64: a fixed sequence of candidate hash keys.
std::uint64_t next_candidate(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::optional<PerfectHash> try_hash_key(std::uint64_t hash_key, std::span<const std::string> keys) {
    const std::size_t n = keys.size();
    // Rounds up, so 11 keys get 3 buckets.
    const std::size_t pair_count = (n + keys_per_pair - 1) / keys_per_pair;
    std::vector<KeyHash> hashes;
    hashes.reserve(n);
    for (const std::string& key : keys) hashes.push_back(hash_of(hash_key, key));

    std::vector<std::vector<std::size_t>> buckets(pair_count);
    for (std::size_t i = 0; i < n; ++i) buckets[hashes[i].g % pair_count].push_back(i);
    std::vector<std::size_t> order(pair_count);
    std::iota(order.begin(), order.end(), 0);
    // Large buckets are the hardest to fit and go first, while most slots are free.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return buckets[a].size() > buckets[b].size();
    });

    PerfectHash result{hash_key, std::vector<webshell::Displacement>(pair_count),
                       std::vector<std::size_t>(n)};
    std::vector<bool> taken(n, false);
    // Slots claimed by the current trial, marked with the trial's number.
    std::vector<std::uint64_t> trial_of(n, 0);
    std::uint64_t trial = 0;
    std::vector<std::size_t> placed;

    for (const std::size_t bucket : order) {
        // The order is by falling size, so all buckets after an empty one are empty too.
        if (buckets[bucket].empty()) break;
        bool done = false;
        for (std::uint32_t d1 = 0; d1 < n && !done; ++d1) {
            for (std::uint32_t d2 = 0; d2 < n && !done; ++d2) {
                ++trial;
                placed.clear();
                for (const std::size_t key : buckets[bucket]) {
                    // With d1 = 1, d2 = 2, f1 = 10, f2 = 5 and n = 7 this gives 17, hence slot 3.
                    // Larger sums wrap at 32 bits, and the lookup must wrap likewise.
                    const std::uint32_t mixed = d2 + hashes[key].f1 * d1 + hashes[key].f2;
                    const std::size_t slot = mixed % n;
                    if (taken[slot] || trial_of[slot] == trial) break;
                    trial_of[slot] = trial;
                    placed.push_back(slot);
                }
                // A clash ended the loop early, so the bucket does not fit. Slots become taken
                // only when all its keys have found one.
                if (placed.size() != buckets[bucket].size()) continue;
                for (std::size_t k = 0; k < placed.size(); ++k) {
                    taken[placed[k]] = true;
                    result.slots[buckets[bucket][k]] = placed[k];
                }
                result.displacements[bucket] = {d1, d2};
                done = true;
            }
        }
        if (!done) return std::nullopt;
    }
    return result;
}

}  // namespace

webshell::Result<PerfectHash> build_perfect_hash(std::span<const std::string> keys) {
    std::uint64_t state = 0x4b6f7276656c;
    for (int attempt = 0; attempt < hash_key_attempts; ++attempt) {
        const std::uint64_t hash_key = next_candidate(state);
        if (auto found = try_hash_key(hash_key, keys)) return std::move(*found);
    }
    // Two equal keys hash alike under every candidate, so duplicates end here.
    return webshell::error("no perfect hash found for " + std::to_string(keys.size()) + " paths");
}
