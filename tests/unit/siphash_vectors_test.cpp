// SipHash-1-3-128 and the slot derivation against the shared vectors.
#include <webshell/assets.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the vector file. The text of the row is kept so that a failure can show it.
struct SipVector {
    std::string line;
    std::uint64_t k0, k1;
    std::string message;
    std::uint64_t h1, h2;
    std::uint32_t g, f1, f2;
};

// A lone "-" marks the empty message, since an empty column would vanish when fields are split at
// white space. "2f61" gives "/a".
std::string from_hex(const std::string& hex) {
    std::string bytes;
    if (hex == "-") return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A file that cannot be opened gives an empty list, not an error. The bar columns are read just to
// step over the separators, and the numbers are hexadecimal without exception.
std::vector<SipVector> load_vectors() {
    std::ifstream in(KORVEL_VECTORS_DIR "/siphash13-128.txt");
    std::vector<SipVector> vectors;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        std::istringstream fields(line);
        std::string k0, k1, message, bar1, h1, h2, bar2, g, f1, f2;
        fields >> k0 >> k1 >> message >> bar1 >> h1 >> h2 >> bar2 >> g >> f1 >> f2;
        vectors.push_back({line, std::stoull(k0, nullptr, 16), std::stoull(k1, nullptr, 16),
                           from_hex(message), std::stoull(h1, nullptr, 16),
                           std::stoull(h2, nullptr, 16),
                           static_cast<std::uint32_t>(std::stoul(g, nullptr, 16)),
                           static_cast<std::uint32_t>(std::stoul(f1, nullptr, 16)),
                           static_cast<std::uint32_t>(std::stoul(f2, nullptr, 16))});
    }
    return vectors;
}

// The span refers to the text's own memory, so the text must outlive it.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SipHash13_128, MatchesTheSharedVectors) {
    const std::vector<SipVector> vectors = load_vectors();
    // Without this, a missing file would let the loop below pass with nothing checked.
    ASSERT_FALSE(vectors.empty()) << "no vectors read from " KORVEL_VECTORS_DIR;
    for (const SipVector& v : vectors) {
        const auto [h1, h2] = webshell::siphash13_128(v.k0, v.k1, bytes_of(v.message));
        EXPECT_EQ(h1, v.h1) << v.line;
        EXPECT_EQ(h2, v.h2) << v.line;
    }
}

// The slot is (d2 + f1 * d1 + f2) mod 2^32 mod entries, with the pair chosen by g.
TEST(PerfectHashIndex, UsesTheWordsTheVectorsDerive) {
    const std::vector<webshell::Displacement> pairs = {
        {3, 7}, {1, 4000000000u}, {17, 2}, {0, 0}, {99991, 5}, {2, 123456}, {4294967295u, 1}};
    constexpr std::size_t entry_count = 1009;
    for (const SipVector& v : load_vectors()) {
        if (v.k0 != 0) continue;  // the table's keys always have k0 = 0
        const auto [d1, d2] = pairs[v.g % pairs.size()];
        // The sum must wrap at 32 bits before the final modulo. With the pair {1, 4000000000}, f1
        // = 400000000 and f2 = 0, it wraps to 105032704 and gives slot 849; without wrapping the
        // slot would be 223.
        const std::uint32_t mixed = d2 + v.f1 * d1 + v.f2;
        EXPECT_EQ(webshell::perfect_hash_index(v.k1, pairs, entry_count, v.message),
                  mixed % entry_count)
            << v.line;
    }
}

// With no pairs and no entries both modulo steps would divide by zero, so the empty case has to be
// answered before them.
TEST(PerfectHashIndex, AnEmptyMapHoldsNothing) {
    EXPECT_EQ(webshell::perfect_hash_index(0x0123456789abcdef, {}, 0, "/index.html"), std::nullopt);
    const webshell::PerfectHashMap<webshell::AssetEntry> empty{0x0123456789abcdef, {}, {}};
    EXPECT_EQ(empty.find("/index.html"), nullptr);
}

}  // namespace
