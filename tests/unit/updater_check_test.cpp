/*
 * Drives the updater's check against a local HTTPS server that plays good, failing and slow
 * endpoints. The fixture turns a list of addresses into settings, a builder and finally a check
 * for an app at version 0.2.59. A check has three outcomes: a release, an ok but empty result, or
 * an error. The tests pin down which server answers lead to each, and when the next endpoint is
 * tried. The request log shows what was asked; the last two tests cover bad keys and malformed
 * settings.
 */
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;
using webshell::Result;
using webshell::updater::Update;

// The server is shared between tests, so each builds its paths on a prefix, and the log is read
// for that prefix alone.
struct UpdaterCheck : ::testing::Test {
    ReleaseServer& server = ReleaseServer::get();
    SigningKey key;
    TempFolder install{"install"};
    std::string prefix = "/" + test_name();

    std::string path(const std::string& name) const { return prefix + "/" + name; }
    std::string url(const std::string& name) const { return server.url(path(name)); }

    // The package address is named in the document but nothing is served there, because these
    // checks read the document and do not download.
    void serve_release(const std::string& name, const std::string& version) const {
        server.serve(path(name), release_document(version, url("package.tar.gz"), "c2ln").dump());
    }

    webshell::updater::Builder builder(const std::vector<std::string>& endpoints) const {
        auto parsed = webshell::updater::Settings::from_json(settings(endpoints, key));
        // EXPECT is used because ASSERT needs a function returning void.
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        webshell::updater::Builder b(parsed.value(), webshell::SemVer::parse("0.2.59").value());
        // The test server's certificate has to be named here; a builder without this call refuses
        // the connection.
        b.trusted_ca_file(server.certificate()).install_dir(install.path());
        return b;
    }

    Result<std::shared_ptr<Update>> check(const std::vector<std::string>& endpoints) const {
        auto updater = builder(endpoints).build();
        // A failed build is passed on as the check's error, so callers see one kind of result for
        // both steps.
        if (!updater) return webshell::error(updater.error());
        return updater->check();
    }
};

TEST_F(UpdaterCheck, NewerReleaseIsFoundWithItsPackageForThisTarget) {
    serve_release("latest.json", "0.3.0");
    auto found = check({url("latest.json")});
    ASSERT_TRUE(found.ok()) << found.error();
    ASSERT_TRUE(found.value());
    const auto& release = found.value()->release();
    EXPECT_EQ(found.value()->current_version(), "0.2.59");
    EXPECT_EQ(release.version, "0.3.0");
    EXPECT_EQ(release.notes, "Fixes");
    EXPECT_EQ(release.date, "2025-06-01T08:30:00Z");
    EXPECT_EQ(release.package_url, url("package.tar.gz"));
    EXPECT_EQ(release.signature, "c2ln");
    EXPECT_EQ(release.document, release_document("0.3.0", url("package.tar.gz"), "c2ln"));
    // Exactly one request: finding a release does not fetch its package.
    EXPECT_EQ(server.requests(prefix), std::vector<std::string>{path("latest.json") + " application/json"});
}

// The pre-release 0.2.59-rc.1 ranks below the installed 0.2.59, while 0.2.60-rc.1 ranks above it
// and is offered. Differing build metadata alone makes nothing newer.
TEST_F(UpdaterCheck, OnlyAHigherVersionCountsAsNewer) {
    struct Case {
        const char* version;
        bool newer;
    } cases[] = {{"0.2.59", false},         {"0.2.58", false},     {"0.2.59-rc.1", false}, {"0.1.99", false},
                 {"0.2.59+build.7", false}, {"0.2.60-rc.1", true}, {"0.2.60", true},       {"1.0.0", true}};
    for (const auto& c : cases) {
        serve_release("latest.json", c.version);
        auto found = check({url("latest.json")});
        ASSERT_TRUE(found.ok()) << c.version << ": " << found.error();
        EXPECT_EQ(static_cast<bool>(found.value()), c.newer) << c.version;
    }
}

// Status 204 is a valid answer meaning no release. It ends the search, unlike the error statuses,
// which move on to the next endpoint.
TEST_F(UpdaterCheck, NoContentEndsTheCheckWithoutARelease) {
    server.route(path("empty.json"), {{"status", 204}});
    serve_release("latest.json", "0.3.0");
    auto found = check({url("empty.json"), url("latest.json")});
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_FALSE(found.value());
    EXPECT_EQ(server.requests(prefix).size(), 1u);  // the second endpoint is not asked
}

TEST_F(UpdaterCheck, TheFirstEndpointWithADocumentDecides) {
    serve_release("first.json", "0.2.0");
    serve_release("second.json", "0.3.0");
    auto found = check({url("first.json"), url("second.json")});
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_FALSE(found.value());  // not newer, and the second endpoint is never asked
    EXPECT_EQ(server.requests(prefix), std::vector<std::string>{path("first.json") + " application/json"});
}

// Every kind of failure is tried twice: followed by a good endpoint, where the check must recover,
// and alone, where its reason must show up in the error.
TEST_F(UpdaterCheck, AnEndpointWithoutADocumentIsPassedOver) {
    std::string unreachable = "https://127.0.0.1:" + std::to_string(closed_port()) + "/latest.json";
    server.route(path("failing.json"), {{"status", 500}});
    server.serve(path("garbled.json"), "<html>not json</html>");
    // 1 << 20 spaces and "{}" make 1048578 bytes, two over the limit. The text is valid JSON, so
    // its size is the sole ground for refusal.
    server.serve(path("huge.json"), std::string(1 << 20, ' ') + "{}");
    // Balanced brackets make this valid JSON too, but 100 levels exceed the limit of 64.
    server.serve(path("nested.json"), std::string(100, '[') + std::string(100, ']'));
    server.route(path("to-http.json"), {{"location", "http://127.0.0.1:1/latest.json"}});
    server.route(path("missing.json"), {{"status", 404}});
    serve_release("good.json", "0.3.0");
    struct Case {
        std::string first;
        std::string reason;
    } cases[] = {
        {unreachable, "Couldn't connect"},
        {url("failing.json"), "HTTP 500"},
        {url("missing.json"), "HTTP 404"},
        {url("garbled.json"), "not valid JSON"},
        {url("huge.json"), "larger than 1048576 bytes"},
        {url("nested.json"), "nested more than 64 levels"},
        {url("to-http.json"), "http"},
    };
    for (const auto& c : cases) {
        auto found = check({c.first, url("good.json")});
        ASSERT_TRUE(found.ok()) << c.first << ": " << found.error();
        ASSERT_TRUE(found.value()) << c.first;
        EXPECT_EQ(found.value()->release().version, "0.3.0");

        auto alone = check({c.first});
        ASSERT_FALSE(alone.ok()) << c.first;
        EXPECT_NE(alone.error().find("none of the update endpoints answered with a release document"),
                  std::string::npos);
        // A fragment is searched for, since the full text also holds the address and wording that
        // varies.
        EXPECT_NE(alone.error().find(c.reason), std::string::npos) << alone.error();
    }
}

// Reasons are listed in the order of the endpoints, joined by a semicolon, each after its address.
TEST_F(UpdaterCheck, WithoutAnyDocumentTheCheckFailsNamingEveryEndpoint) {
    server.route(path("a.json"), {{"status", 503}});
    server.route(path("b.json"), {{"status", 500}});
    auto found = check({url("a.json"), url("b.json")});
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error(), "none of the update endpoints answered with a release document (" + url("a.json") +
                                 ": the server answered HTTP 503; " + url("b.json") +
                                 ": the server answered HTTP 500)");
}

// The rule holds on both ways in: addresses handed to endpoints() fail at once, while those from
// the settings fail in build(). The valid https address beside the plain one is not asked either.
TEST_F(UpdaterCheck, PlainHttpEndpointsAreRefusedBeforeAnyRequest) {
    std::string plain = "http://127.0.0.1:" + std::to_string(closed_port()) + path("latest.json");
    auto b = builder({url("latest.json")});
    auto refused = b.endpoints({webshell::Url::parse(plain).value()});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "the update endpoint " + plain + " does not use https");

    auto built = builder({url("latest.json"), plain}).build();
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error(), refused.error());
    EXPECT_TRUE(server.requests(prefix).empty());
}

TEST_F(UpdaterCheck, ASlowEndpointRunsIntoTheTimeout) {
    serve_release("slow.json", "0.3.0");
    server.route(path("slow.json"), {{"delayMs", 5000}});
    auto b = builder({url("slow.json")});
    // The server waits 5000 ms before answering, far beyond these 200 ms, so the timeout ends the
    // request even though a good document is on its way.
    b.timeout(std::chrono::milliseconds(200));
    auto found = b.build().value().check();
    ASSERT_FALSE(found.ok());
    EXPECT_NE(found.error().find("timed out"), std::string::npos) << found.error();
}

TEST_F(UpdaterCheck, ACertificateOutsideTheTrustedStoreIsRefused) {
    serve_release("latest.json", "0.3.0");
    auto parsed = webshell::updater::Settings::from_json(settings({url("latest.json")}, key)).value();
    // Set up like the fixture's builder but without trusted_ca_file, so the server's certificate
    // is judged by the default store and refused.
    webshell::updater::Builder system_store(parsed, webshell::SemVer::parse("0.2.59").value());
    auto found = system_store.install_dir(install.path()).build().value().check();
    ASSERT_FALSE(found.ok());
    EXPECT_NE(found.error().find("certificate"), std::string::npos) << found.error();
}

TEST_F(UpdaterCheck, TheBuilderNeedsEndpointsAndAMinisignKey) {
    EXPECT_EQ(builder({}).build().error(), "no update endpoints are configured");
    // This key decodes as base64 but has the wrong content, whereas "@@@" below fails at the
    // decoding. The two steps report different errors.
    webshell::updater::Settings bad_key{{webshell::Url::parse(url("latest.json")).value()}, base64("not a key")};
    EXPECT_EQ(webshell::updater::Builder(bad_key, webshell::SemVer()).build().error(),
              "the update public key is not a minisign public key");
    bad_key.pubkey = "@@@";
    EXPECT_EQ(webshell::updater::Builder(bad_key, webshell::SemVer()).build().error(),
              "the update public key is not base64");
}

// Unknown settings such as "active" and "dialog" are ignored, but a known one of the wrong type is
// an error.
TEST(UpdaterSettings, ReadsEndpointsAndKeyAndSkipsTheRest) {
    auto settings = webshell::updater::Settings::from_json(
        {{"active", true}, {"dialog", false}, {"endpoints", {"https://a.example/latest.json"}}, {"pubkey", "K"}});
    ASSERT_TRUE(settings.ok()) << settings.error();
    ASSERT_EQ(settings->endpoints.size(), 1u);
    EXPECT_EQ(settings->endpoints[0].text, "https://a.example/latest.json");
    EXPECT_EQ(settings->pubkey, "K");

    // Each entry breaks one rule. The last has an empty list of endpoints, which is accepted at
    // this stage, so the missing key is what gets reported; build() is where an empty list fails.
    struct Case {
        nlohmann::ordered_json json;
        const char* error;
    } bad[] = {
        {nullptr, "the updater settings are not a JSON object"},
        {{{"endpoints", "https://a.example"}, {"pubkey", "K"}}, "the updater setting `endpoints` is not a list"},
        {{{"endpoints", {1}}, {"pubkey", "K"}}, "an updater endpoint is not a text"},
        {{{"endpoints", nlohmann::ordered_json::array()}}, "the updater setting `pubkey` is missing or not a text"},
    };
    for (const auto& c : bad) EXPECT_EQ(webshell::updater::Settings::from_json(c.json).error(), c.error) << c.json;
}

}  // namespace
