// What pages receive from the application's origin: the key a request maps
// to, the fallbacks, the content types and the answer when nothing is found.
#include "asset_fixture_table.h"

#include <webshell/assets.h>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Serves both as the prefix that request URIs must have and as the expected value of the
// allow-origin header.
constexpr std::string_view origin = "korvel://localhost";

// Converting char to an unsigned byte keeps the bit pattern, so "\xE9" becomes 0xE9 even where
// char is signed.
Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(RequestPath, KeepsThePathAfterTheOriginUpToQueryOrFragment) {
    const struct {
        std::string_view uri, path;
    } cases[] = {
        {"korvel://localhost/assets/a.js", "/assets/a.js"},
        {"korvel://localhost/?preview=1#x", "/"},
        {"korvel://localhost#/chat?x=/y", ""},
        {"korvel://localhost", ""},
        {"korvel://localhost/a#b?c", "/a"},
        {"korvel://other/splash.html", ""},
        {"korvel://localhost.other/splash.html", ""},
        {"https://localhost/splash.html", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(webshell::request_path(c.uri, origin), c.path) << c.uri;
}

// Escapes are decoded before separators are unified, so "/a/%5Cb" first becomes a backslash path
// and then "/a/b". Only an empty path or a single slash means the main page; "//" gives "/". Dot
// components are kept as they are, broken escapes such as "%zz" stay literal, and bytes that are
// not UTF-8 turn into U+FFFD, one for the cut-off pair "%E4%BD".
TEST(AssetKey, NormalisesRequestPaths) {
    const struct {
        std::string_view path, key;
    } cases[] = {
        {"", "/index.html"},
        {"/", "/index.html"},
        {"//", "/"},
        {"/splash", "/splash"},
        {"/docs/", "/docs"},
        {"/a//b///c", "/a/b/c"},
        {"a\\b\\c", "/a/b/c"},
        {"/a/%5Cb", "/a/b"},
        {"/a%2Fb", "/a/b"},
        {"/a%2fb", "/a/b"},
        {"/%61ssets", "/assets"},
        {"/a/../b", "/a/../b"},
        {"/%2E%2E/b", "/../b"},
        {"/%E4%BD%A0.woff2", "/\xE4\xBD\xA0.woff2"},
        {"/bad%FFname", "/bad\xEF\xBF\xBDname"},
        {"/bad%E4%BDname", "/bad\xEF\xBF\xBDname"},
        {"/100%", "/100%"},
        {"/%zz%4", "/%zz%4"},
        {"/a b", "/a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(webshell::asset_key(c.path), c.key) << c.path;
}

// A key is tried as it stands, then through the two fallbacks, and last comes the main page. For
// "/docs/" the key is "/docs", which has no entry, and "/docs/index.html" answers. "/assets/"
// finds neither form and gets the main page.
TEST(ServeAsset, ServesTheEntryEachRequestReaches) {
    const webshell::EmbeddedAssets assets(korvel_test::fixture_asset_table());
    // Used as the end of a request URI and as the expected table key, so both name the same entry.
    const std::string script = "/assets/index-AbCd1234.js";
    const struct {
        std::string uri;
        std::string served;
        std::string type;
    } cases[] = {
        // The main page for the root, with or without a query.
        {"korvel://localhost", "/index.html", "text/html"},
        {"korvel://localhost/", "/index.html", "text/html"},
        {"korvel://localhost/?preview=1&src=/splash", "/index.html", "text/html"},
        {"korvel://localhost#/chat", "/index.html", "text/html"},
        {"korvel://localhost/index", "/index.html", "text/html"},
        // ".html" and "/index.html" fallbacks.
        {"korvel://localhost/splash", "/splash.html", "text/html"},
        {"korvel://localhost/splash/", "/splash.html", "text/html"},
        {"korvel://localhost/splash.html?theme=dark#top", "/splash.html", "text/html"},
        {"korvel://localhost/splash.html#top?theme=dark", "/splash.html", "text/html"},
        {"korvel://localhost/docs", "/docs/index.html", "text/html"},
        {"korvel://localhost/docs/", "/docs/index.html", "text/html"},
        {"korvel://localhost/assets/", "/index.html", "text/html"},
        // Escapes, backslashes and empty components reach the script.
        {"korvel://localhost" + script, script, "text/javascript"},
        {"korvel://localhost/assets%2Findex-AbCd1234.js", script, "text/javascript"},
        {"korvel://localhost/%61ssets/index-AbCd1234.js", script, "text/javascript"},
        {"korvel://localhost/assets\\index-AbCd1234.js", script, "text/javascript"},
        {"korvel://localhost/assets%5Cindex-AbCd1234.js", script, "text/javascript"},
        {"korvel://localhost//assets//index-AbCd1234.js", script, "text/javascript"},
        // Misses end at the main page, typed by its content.
        {"korvel://localhost/ASSETS/index-AbCd1234.js", "/index.html", "text/html"},
        {"korvel://localhost/assets/missing-00000000.js", "/index.html", "text/html"},
        {"korvel://localhost/assets/index-AbCd1234.js%", "/index.html", "text/html"},
        {"korvel://localhost/assets/%FF.js", "/index.html", "text/html"},
        {"korvel://localhost/docs/../splash.html", "/index.html", "text/html"},
        {"korvel://other/splash.html", "/index.html", "text/html"},
        // Every kind of file.
        {"korvel://localhost/assets/index-St9le0Aa.css", "/assets/index-St9le0Aa.css", "text/css"},
        {"korvel://localhost/assets/inter-latin-400-normal-Xy12Ab34.woff2",
         "/assets/inter-latin-400-normal-Xy12Ab34.woff2", "application/font-woff"},
        {"korvel://localhost/assets/inter-latin-400-normal-Xy12Ab34.woff",
         "/assets/inter-latin-400-normal-Xy12Ab34.woff", "application/font-woff"},
        {"korvel://localhost/assets/converter-Wa5m9Bc1.wasm", "/assets/converter-Wa5m9Bc1.wasm",
         "application/wasm"},
        {"korvel://localhost/icon.png", "/icon.png", "image/png"},
        {"korvel://localhost/vendor/LICENSE.txt", "/vendor/LICENSE.txt", "text/plain"},
    };
    for (const auto& c : cases) {
        const webshell::AssetResponse response = webshell::serve_asset(assets, c.uri, origin);
        // Misses are expected to give 200 as well, since the main page answers them. A path with
        // ".." counts as a miss because it is never resolved: "/docs/../splash.html" does not
        // reach the splash page.
        EXPECT_EQ(response.status, 200) << c.uri;
        // The headers are compared as an ordered list, so an additional header or another order
        // fails.
        EXPECT_EQ(response.headers,
                  (Headers{{"Access-Control-Allow-Origin", std::string(origin)},
                           {"Content-Type", c.type}}))
            << c.uri;
        // The expected body is read by its exact key, without request mapping or fallbacks, so it
        // shows which entry was served.
        EXPECT_EQ(response.body, assets.get(c.served)) << c.uri;
    }
}

TEST(ServeAsset, RepairsInvalidUtf8InPagesOnly) {
    const webshell::EmbeddedAssets assets(korvel_test::fixture_asset_table());
    const auto stored = assets.get("/legacy.html");
    ASSERT_TRUE(stored.has_value());
    // Confirms that the provider hands out the stored 0xE9 unchanged. Otherwise the check below
    // could pass without any repair in serve_asset.
    ASSERT_EQ(*stored, bytes("<!doctype html>\n<html><body>caf\xE9 au lait</body></html>\n"));

    // The request leaves out ".html", so the repair is checked on a page reached through a
    // fallback.
    const auto page = webshell::serve_asset(assets, "korvel://localhost/legacy", origin);
    EXPECT_EQ(page.status, 200);
    // 0xE9 opens a three-byte sequence but a space follows, so that single byte is replaced by the
    // three bytes of U+FFFD and the body grows by two.
    EXPECT_EQ(page.body, bytes("<!doctype html>\n<html><body>caf\xEF\xBF\xBD au lait</body></html>\n"));

    const auto image = webshell::serve_asset(assets, "korvel://localhost/icon.png", origin);
    // A PNG starts with 0x89, which is not valid UTF-8 there, so repairing images would corrupt
    // them.
    EXPECT_EQ(image.body, assets.get("/icon.png"));
}

TEST(ServeAsset, AnswersFiveHundredWhenEvenTheMainPageIsMissing) {
    // With no entries at all the last fallback misses too, which is the case that leads to the 500
    // answer.
    const webshell::EmbeddedAssets empty(webshell::EmbeddedAssetTable{});
    const struct {
        std::string_view uri, body;
    } cases[] = {
        {"korvel://localhost/", "asset not found: index.html"},
        {"korvel://localhost/assets/a.js?v=1", "asset not found: assets/a.js"},
        {"korvel://localhost/%E4%BD%A0/", "asset not found: \xE4\xBD\xA0"},
    };
    for (const auto& c : cases) {
        const webshell::AssetResponse response = webshell::serve_asset(empty, c.uri, origin);
        EXPECT_EQ(response.status, 500) << c.uri;
        // The allow-origin header is expected on the error answer as well, and the message is
        // plain text.
        EXPECT_EQ(response.headers, (Headers{{"Access-Control-Allow-Origin", std::string(origin)},
                                             {"Content-Type", "text/plain"}}))
            << c.uri;
        // The message names the key that was asked for, not the main page tried last, and drops
        // its leading slash. "/%E4%BD%A0/" shows up decoded and without its trailing slash.
        EXPECT_EQ(response.body, bytes(c.body)) << c.uri;
    }
}

}  // namespace
