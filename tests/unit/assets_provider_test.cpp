// The provider over a table: streams that do not decode count as missing
// entries, and pages get the table-wide script hashes before their own.
#include "asset_fixture_table.h"

#include <webshell/assets.h>

#include <brotli/encode.h>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the compressed bytes stored for one path, or an empty vector if the path is not in the
// table. Callers have to check for empty before they rely on the entry.
Bytes stream_of(const webshell::AssetProvider& assets, std::string_view wanted) {
    Bytes stream;
    assets.iterate([&](std::string_view path, std::span<const std::uint8_t> compressed) {
        if (path == wanted) stream.assign(compressed.begin(), compressed.end());
    });
    return stream;
}

// A table of one entry: with a single slot every key's index is 0.
class OneEntryTable {
public:
    // blob_ is declared before entry_ and so is initialised first; blob_.size() already sees the
    // moved-in stream. Swapping the two members would record a wrong length. The path is only
    // viewed, so its text must outlive this object.
    OneEntryTable(std::string_view path, Bytes stream, std::size_t decoded_size)
        : blob_(std::move(stream)), entry_{{path, 0, blob_.size(), decoded_size}} {}

    // The table points into this object's blob_, so the object has to stay alive for as long as
    // the table or a provider over it is used.
    webshell::EmbeddedAssetTable table() const {
        return {{0x5555aaaa5555aaaa, pair_, entry_}, blob_.data(), {}, {}};
    }

private:
    Bytes blob_;
    webshell::AssetEntry entry_[1];
    webshell::Displacement pair_[1] = {{0, 0}};
};

Bytes brotli_encode(const Bytes& content, int quality) {
    Bytes stream(BrotliEncoderMaxCompressedSize(content.size()));
    std::size_t size = stream.size();
    // On entry size is the room in the buffer, on return the length written, which the resize
    // below cuts to. EXPECT is used because the ASSERT macros cannot return from a function that
    // has a result.
    EXPECT_TRUE(BrotliEncoderCompress(quality, 22, BROTLI_MODE_GENERIC, content.size(),
                                      content.data(), &size, stream.data()));
    stream.resize(size);
    return stream;
}

// Whatever room is set aside, too little or none, the whole content comes back.
TEST(BrotliDecode, DecodesStreamsLongerThanItsBuffersBothWays) {
    // Two extremes: one content shrinks to a tiny stream with a long output, the other hardly
    // shrinks, so its stream is long as well.
    Bytes repetitive, noisy;
    std::uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) repetitive.push_back(static_cast<std::uint8_t>("korvel "[i % 7]));
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps by definition and the seed is fixed, so every run gets the
        // same bytes. The top byte is taken because the low bits of such a generator repeat
        // quickly.
        state = state * 1103515245u + 12345u;
        noisy.push_back(static_cast<std::uint8_t>(state >> 24));
    }
    for (const Bytes& content : {repetitive, noisy, Bytes{}}) {
        const Bytes stream = brotli_encode(content, 5);
        // For the 200000-byte content the rooms are 200000, 66666 and 0; for the empty content all
        // three are 0.
        for (const std::size_t room : {content.size(), content.size() / 3, std::size_t{0}}) {
            const auto decoded = webshell::brotli_decode(stream, room);
            ASSERT_TRUE(decoded.has_value()) << content.size() << " into " << room;
            EXPECT_EQ(*decoded, content);
        }
    }
}

TEST(EmbeddedAssets, TreatsAStreamThatDoesNotDecodeAsAbsent) {
    const webshell::EmbeddedAssets fixture(korvel_test::fixture_asset_table());
    const Bytes intact = stream_of(fixture, "/index.html");
    ASSERT_FALSE(intact.empty());
    // Dereferencing is fine here because the non-empty stream above shows that the entry exists.
    const std::size_t intact_size = fixture.get("/index.html")->size();

    Bytes bad_window = intact;
    bad_window[0] = 0x11;  // WBITS 0b0010001: the large-window marker, not a standard stream
    Bytes trailing = intact;
    // The stream before this byte is complete, so decoding must also check that no input is left
    // over.
    trailing.push_back(0);

    const struct {
        const char* name;
        Bytes stream;
    } damaged[] = {
        {"empty", {}},
        {"first half", Bytes(intact.begin(), intact.begin() + intact.size() / 2)},
        {"last byte cut", Bytes(intact.begin(), intact.end() - 1)},
        {"bad window", bad_window},
        {"bytes after the end", trailing},
        {"not brotli", Bytes(64, 0xff)},
    };
    for (const auto& [name, stream] : damaged) {
        // Each damaged stream is tried twice: directly in the decoder, then behind a table, where
        // the failure has to look like a missing entry.
        EXPECT_EQ(webshell::brotli_decode(stream, intact_size), std::nullopt) << name;
        const OneEntryTable one("/index.html", stream, intact_size);
        EXPECT_EQ(webshell::EmbeddedAssets(one.table()).get("/index.html"), std::nullopt) << name;
    }

    // The counterpart with the undamaged stream: it shows that the misses above come from the
    // damage and not from the one-entry table.
    const OneEntryTable sound("/index.html", intact, intact_size);
    EXPECT_EQ(webshell::EmbeddedAssets(sound.table()).get("/index.html"), fixture.get("/index.html"));
}

TEST(EmbeddedAssets, ListsTheTableWideScriptHashesBeforeThePagesOwn) {
    using namespace std::string_view_literals;
    const webshell::ScriptHash table_wide[] = {{"'sha256-first'"sv}, {"'sha256-second'"sv}};
    const webshell::ScriptHash page_own[] = {{"'sha256-page'"sv}};
    const webshell::PageHashEntry pages[] = {{"/index.html", page_own}};
    const webshell::Displacement pair[] = {{0, 0}};
    // Only the hash parts are filled, as no content is read. The arrays are locals declared before
    // the provider, so they outlive it.
    const webshell::EmbeddedAssets assets(webshell::EmbeddedAssetTable{
        {}, nullptr, table_wide, {0x5555aaaa5555aaaa, pair, pages}});

    const auto texts = [&](std::string_view page) {
        std::vector<std::string_view> result;
        for (const webshell::ScriptHash& hash : assets.script_hashes(page)) result.push_back(hash.text);
        return result;
    };
    EXPECT_EQ(texts("/index.html"),
              (std::vector{"'sha256-first'"sv, "'sha256-second'"sv, "'sha256-page'"sv}));
    // With one slot this page lands on the entry of "/index.html" too. Only comparing the path
    // keeps that page's own hash out of the result.
    EXPECT_EQ(texts("/splash.html"), (std::vector{"'sha256-first'"sv, "'sha256-second'"sv}));
}

}  // namespace
