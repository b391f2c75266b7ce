#pragma once
// The hash-and-displace construction: a hash key and one displacement pair per
// five keys that send every key to a slot of its own.
#include <webshell/assets.h>
#include <webshell/result.h>

#include <string>
#include <vector>

struct PerfectHash {
    std::uint64_t key = 0;
    std::vector<webshell::Displacement> displacements;
    std::vector<std::size_t> slots;  // slots[i]: where keys[i] must stand
};

// Deterministic: the same keys give the same result.
webshell::Result<PerfectHash> build_perfect_hash(std::span<const std::string> keys);
