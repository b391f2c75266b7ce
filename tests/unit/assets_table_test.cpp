// The generated tables: every file of the folder behind a table is found with
// its bytes, nothing else is, and the script hashes are those of the scripts.
#include "asset_fixture_table.h"
#ifdef KORVEL_WEB_DIST_DIR
#include "embedded_assets.h"
#endif

#include <webshell/assets.h>

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Binary mode matters: text mode could translate line ends on some platforms, and the bytes would
// no longer match the table. file_size throws if the file does not exist.
Bytes read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(fs::file_size(file));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The request path of every file below `folder`.
std::set<std::string> folder_paths(const fs::path& folder) {
    // A set makes the result independent of the order in which the directory is walked, which is
    // unspecified.
    std::set<std::string> paths;
    // Folders themselves are skipped. The generic form uses forward slashes on every platform, so
    // a file a.js in the subfolder assets becomes "/assets/a.js".
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            paths.insert("/" + item.path().lexically_relative(folder).generic_string());
    return paths;
}

// The name ends up in the test's name, where googletest accepts only letters, digits and
// underscores. The table is held as a function, so it is fetched when a test asks for it.
struct TableUnderTest {
    std::string name;
    webshell::EmbeddedAssetTable (*table)();
    std::string folder;
};

std::vector<TableUnderTest> tables_under_test() {
    std::vector<TableUnderTest> tables = {
        {"fixture", korvel_test::fixture_asset_table, KORVEL_FIXTURE_DIST}};
#ifdef KORVEL_WEB_DIST_DIR
    tables.push_back({"front_end", korvel::embedded_asset_table, KORVEL_WEB_DIST_DIR});
#endif
    return tables;
}

class GeneratedTable : public testing::TestWithParam<TableUnderTest> {};

TEST_P(GeneratedTable, FindsEveryFileOfItsFolderWithItsContent) {
    const webshell::EmbeddedAssets assets(GetParam().table());
    for (const std::string& path : folder_paths(GetParam().folder)) {
        // The paths come from the disk, so a file that the table lacks fails here; the reverse, an
        // entry without a file, is caught by the iteration test.
        const auto decoded = assets.get(path);
        ASSERT_TRUE(decoded.has_value()) << path;
        // Comparing inside EXPECT_TRUE keeps the file's bytes out of the failure message.
        EXPECT_TRUE(*decoded == read_bytes(GetParam().folder + path)) << path;
    }
}

TEST_P(GeneratedTable, IteratesExactlyItsEntriesInTableOrder) {
    const webshell::EmbeddedAssetTable table = GetParam().table();
    std::vector<std::string> visited;
    webshell::EmbeddedAssets(table).iterate(
        [&](std::string_view path, std::span<const std::uint8_t>) { visited.emplace_back(path); });

    std::vector<std::string> in_table;
    for (const webshell::AssetEntry& entry : table.paths.entries) in_table.emplace_back(entry.path);
    EXPECT_EQ(visited, in_table);

    const std::set<std::string> on_disk = folder_paths(GetParam().folder);
    EXPECT_EQ(std::set<std::string>(visited.begin(), visited.end()), on_disk);
    // The set above hides duplicates, so the counts are compared too: five visits to four
    // different paths would pass the set check and fail here.
    EXPECT_EQ(visited.size(), on_disk.size()) << "a path occurs twice";
}

// The decoder accepts any room, so a wrong recorded length could go unnoticed when only the
// content is compared.
TEST_P(GeneratedTable, RecordsEachFilesDecodedLength) {
    for (const webshell::AssetEntry& entry : GetParam().table().paths.entries)
        EXPECT_EQ(entry.decoded_size, read_bytes(GetParam().folder + std::string(entry.path)).size())
            << entry.path;
}

TEST_P(GeneratedTable, EveryStreamDeclaresA22BitWindow) {
    webshell::EmbeddedAssets(GetParam().table())
        .iterate([](std::string_view path, std::span<const std::uint8_t> stream) {
            // WBITS: a set first bit, then 5 in the next three bits: 17 + 5 = 22.
            ASSERT_FALSE(stream.empty()) << path;
            // The mask keeps the four window bits: 0x0b is 1011 in binary, a set lowest bit below
            // 101, which is 5. The upper half of the byte already belongs to what follows. A
            // failed ASSERT above leaves only the lambda, so the other entries are still visited.
            EXPECT_EQ(stream[0] & 0x0f, 0x0b) << path;
        });
}

TEST_P(GeneratedTable, HasOneScriptHashPerScriptAndNoPageHashes) {
    const webshell::EmbeddedAssetTable table = GetParam().table();
    std::size_t scripts = 0;
    // Adding the bool counts one for each path that ends in ".js".
    for (const std::string& path : folder_paths(GetParam().folder)) scripts += path.ends_with(".js");
    EXPECT_EQ(table.script_hashes.size(), scripts);
    for (const webshell::ScriptHash& hash : table.script_hashes) {
        // 8 characters of "'sha256-", 44 of base64 for the 32 digest bytes and the closing quote
        // make 53. As 32 is not a multiple of 3, the base64 part ends in one "=".
        EXPECT_EQ(hash.text.size(), 53u) << hash.text;
        EXPECT_TRUE(hash.text.starts_with("'sha256-") && hash.text.ends_with("='")) << hash.text;
    }

    EXPECT_TRUE(table.page_hashes.displacements.empty());
    EXPECT_TRUE(table.page_hashes.entries.empty());
    // The page table carries the same key as the path table even though it has no entries.
    EXPECT_EQ(table.page_hashes.key, table.paths.key);

    const webshell::EmbeddedAssets assets(table);
    // No page has hashes of its own here, so each one, even a page that does not exist, gets
    // exactly the table-wide list.
    for (const std::string_view page : {"/index.html", "/splash.html", "/missing.html"}) {
        const std::vector<webshell::ScriptHash> hashes = assets.script_hashes(page);
        // This must stop the test on a mismatch: std::equal below takes no end for the second
        // range and would read past it if the first were longer.
        ASSERT_EQ(hashes.size(), table.script_hashes.size()) << page;
        EXPECT_TRUE(std::equal(hashes.begin(), hashes.end(), table.script_hashes.begin(),
                               [](auto a, auto b) { return a.text == b.text; }))
            << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, GeneratedTable, testing::ValuesIn(tables_under_test()),
                         [](const auto& info) { return info.param.name; });

// Lookup by key is exact. Case folding, added or merged slashes, backslashes and index pages are
// not its task, so these near misses stay absent. The key with a zero byte is a string of 12
// characters, one more than "/index.html", and must not be cut at the zero.
TEST(FixtureTable, LeavesOtherKeysAbsent) {
    const webshell::EmbeddedAssets assets(korvel_test::fixture_asset_table());
    using namespace std::string_literals;
    for (const std::string& key :
         {""s, "/"s, "index.html"s, "/INDEX.HTML"s, "/index.htm"s, "/index.html/"s, "//index.html"s,
          "/assets"s, "/assets/"s, "/docs"s, "/assets/missing-00000000.js"s, "/index.html\0"s,
          "/assets\\index-AbCd1234.js"s}) {
        EXPECT_EQ(assets.get(key), std::nullopt) << key;
    }
}

// Builds the quoted form that a content security policy uses for a script hash, independently of
// the table generator. The encoded length includes the terminating zero, so the buffer can be read
// as a C string. libsodium must have been initialised by the caller.
std::string sha256_source(std::string_view text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char base64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    return "'sha256-" + std::string(base64) + "'";
}

std::string text_of(const fs::path& file) {
    const Bytes bytes = read_bytes(file);
    return {bytes.begin(), bytes.end()};
}

TEST(FixtureTable, HashesScriptsWithLineFeedsInCaseInsensitivePathOrder) {
    // sodium_init returns 0 the first time, 1 if it has already run and -1 on failure, so both of
    // the first two are accepted.
    ASSERT_GE(sodium_init(), 0);
    const fs::path dist = KORVEL_FIXTURE_DIST;
    const std::string crlf_script = text_of(dist / "assets/alpha-crlf.js");
    // Guards the test's own premise: a checkout that converts line ends would leave nothing to
    // normalise.
    ASSERT_NE(crlf_script.find("\r\n"), std::string::npos) << "the fixture lost its CR LF pairs";

    // Ordered without case: "alpha" < "Chunk" < "index", although "C" sorts before "a" by byte.
    const std::vector<std::string> expected = {
        sha256_source("export const greeting = \"hello\";\nexport const lone = \"cr\rstays\";\n"),
        sha256_source(text_of(dist / "assets/Chunk-Zeta.js")),
        sha256_source(text_of(dist / "assets/index-AbCd1234.js")),
    };
    // The first expected hash is of text written out above: each CR LF has become LF, while the
    // lone CR inside the string literal stays.
    const webshell::EmbeddedAssetTable table = korvel_test::fixture_asset_table();
    std::vector<std::string> actual;
    for (const webshell::ScriptHash& hash : table.script_hashes) actual.emplace_back(hash.text);
    EXPECT_EQ(actual, expected);
    // The hash of the file as stored must differ, which shows that the line ends were converted
    // before hashing.
    EXPECT_NE(actual.front(), sha256_source(crlf_script));
}

}  // namespace
