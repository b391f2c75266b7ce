/*
 * Covers the routed update check from its small helpers up to an installed package. The first
 * tests compare date text, JSON text, endpoint order and argument errors with tables. The fixture
 * then publishes two release documents on a local server, a primary and a mirror with different
 * versions, so the version in an answer tells which source decided. The server's request log shows
 * which addresses were asked and in what order. The last test passes the resource ids from two
 * checks on to the updater plugin's install command.
 */
#include <gtest/gtest.h>

#include "lib/update_check.h"
#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;
using korvel::UpdateMetadata;
using webshell::headless::invoke;
using webshell::updater::Timestamp;

// A Timestamp lists year, month, day, hour, minute, second, nanoseconds and offset in seconds. The
// hour has no leading zero, and the fraction drops trailing zeros but keeps one digit: 250'000'000
// gives ".25" and 0 gives ".0". The offset shows its seconds too, so 3661 reads "+01:01:01", and
// -1800 keeps its sign in "-00:30:00". Years are padded to four digits, and from 10000 on they
// carry a plus sign.
TEST(RoutedUpdateCheck, DateForm) {
    struct Case {
        Timestamp time;
        const char* text;
    } cases[] = {
        {{2025, 6, 1, 8, 30, 0, 0, 0}, "2025-06-01 8:30:00.0 +00:00:00"},
        {{2025, 6, 1, 20, 5, 9, 250'000'000, -5 * 3600}, "2025-06-01 20:05:09.25 -05:00:00"},
        {{2025, 6, 1, 0, 0, 0, 1, 0}, "2025-06-01 0:00:00.000000001 +00:00:00"},
        {{2025, 6, 1, 23, 59, 59, 123'456'789, 0}, "2025-06-01 23:59:59.123456789 +00:00:00"},
        {{2025, 6, 1, 12, 0, 0, 100'000'000, 5 * 3600 + 1800}, "2025-06-01 12:00:00.1 +05:30:00"},
        {{2025, 6, 1, 12, 0, 0, 0, -1800}, "2025-06-01 12:00:00.0 -00:30:00"},
        {{2025, 6, 1, 12, 0, 0, 0, 3661}, "2025-06-01 12:00:00.0 +01:01:01"},
        {{33, 1, 2, 3, 4, 5, 0, 0}, "0033-01-02 3:04:05.0 +00:00:00"},
        {{0, 1, 1, 0, 0, 0, 0, 0}, "0000-01-01 0:00:00.0 +00:00:00"},
        {{9999, 12, 31, 0, 0, 0, 0, 0}, "9999-12-31 0:00:00.0 +00:00:00"},
        {{10000, 1, 1, 0, 0, 0, 0, 0}, "+10000-01-01 0:00:00.0 +00:00:00"},
        {{-1, 1, 1, 0, 0, 0, 0, 0}, "-0001-01-01 0:00:00.0 +00:00:00"},
        {{-123456, 1, 1, 0, 0, 0, 0, 0}, "-123456-01-01 0:00:00.0 +00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(korvel::format_update_date(c.time), c.text);

    // From the document's text to the answer's form.
    EXPECT_EQ(korvel::format_update_date(Timestamp::parse_rfc3339("2025-06-01T20:05:09.250-05:00").value()),
              "2025-06-01 20:05:09.25 -05:00:00");
}

// The outer keys have a fixed order starting with rid, whereas the keys inside rawJson are sorted
// by byte value, so "B" comes before "a". Absent date and notes appear as null instead of being
// left out.
TEST(RoutedUpdateCheck, MetadataJson) {
    // nlohmann::json sorts object keys, so the "version" written first here comes out last in the
    // expected text.
    nlohmann::json document =
        nlohmann::json::parse(R"({"version":"0.3.0","notes":"Fixes","pub_date":"2025-06-01T08:30:00Z",)"
                              R"("platforms":{"linux-x86_64":{"url":"https://a/p","signature":"c2ln"},"darwin":{}}})");
    struct Case {
        std::optional<UpdateMetadata> metadata;
        std::string json;
    } cases[] = {
        {std::nullopt, "null"},
        {UpdateMetadata{7, "0.2.59", "0.3.0", "2025-06-01 8:30:00.0 +00:00:00", "Fixes", document},
         R"({"rid":7,"currentVersion":"0.2.59","version":"0.3.0","date":"2025-06-01 8:30:00.0 +00:00:00",)"
         R"("body":"Fixes","rawJson":{"notes":"Fixes","platforms":{"darwin":{},)"
         R"("linux-x86_64":{"signature":"c2ln","url":"https://a/p"}},"pub_date":"2025-06-01T08:30:00Z",)"
         R"("version":"0.3.0"}})"},
        {UpdateMetadata{1, "0.2.59", "1.0.0", std::nullopt, std::nullopt, {{"version", "1.0.0"}}},
         R"({"rid":1,"currentVersion":"0.2.59","version":"1.0.0","date":null,"body":null,)"
         R"("rawJson":{"version":"1.0.0"}})"},
        {UpdateMetadata{4294967295u,
                        "0.2.59",
                        "1.0.0",
                        std::nullopt,
                        "line\n\"quoted\" \\ 更新\x01",
                        {{"b", {3, {{"z", 1}, {"a", 2}}}}, {"B", nullptr}, {"a", 1.5}}},
         R"({"rid":4294967295,"currentVersion":"0.2.59","version":"1.0.0","date":null,)"
         R"("body":"line\n\"quoted\" \\ 更新\u0001","rawJson":{"B":null,"a":1.5,"b":[3,{"a":2,"z":1}]}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(korvel::update_metadata_json(c.metadata).dump(), c.json);
}

TEST(RoutedUpdateCheck, PreferCnPutsTheMirrorFirst) {
    using Order = std::array<std::string, 2>;
    // Both sources stay in the list either way; the flag decides which one is the fallback.
    EXPECT_EQ(korvel::release_endpoint_order(true, "primary", "mirror"), (Order{"mirror", "primary"}));
    EXPECT_EQ(korvel::release_endpoint_order(false, "primary", "mirror"), (Order{"primary", "mirror"}));
}

// The key must be spelled preferCn and hold a real boolean: neither 1 nor "true" is converted.
// Null arguments are reported like an object without the key, while a bytes payload has a message
// of its own.
TEST(RoutedUpdateCheck, ArgumentsAreRejectedBeforeAnyRequest) {
    const std::string prefix = "invalid args `preferCn` for command `check_update_routed`: ";
    struct Case {
        nlohmann::json args;
        std::string reason;
    } cases[] = {
        {nlohmann::json::object(), "command check_update_routed missing required key preferCn"},
        {nullptr, "command check_update_routed missing required key preferCn"},
        {{{"prefer_cn", true}}, "command check_update_routed missing required key preferCn"},
        {{{"preferCn", "true"}}, "[json.exception.type_error.302] type must be boolean, but is string"},
        {{{"preferCn", 1}}, "[json.exception.type_error.302] type must be boolean, but is number"},
        {{{"preferCn", nullptr}}, "[json.exception.type_error.302] type must be boolean, but is null"},
        {nlohmann::json::binary({1, 2, 3}),
         "command check_update_routed expected a value for key preferCn but the IPC call used a bytes payload"},
    };
    TempFolder install("install");
    SigningKey key;
    with_shell(plugin_options(settings({}, key), install.path()), [&](webshell::AppHandle& app) {
        for (const auto& c : cases) {
            // Going through invoke covers the decoding of the arguments, which a direct call to
            // check_release_endpoints would bypass.
            auto answer = invoke(app, "main", "check_update_routed", c.args).get();
            EXPECT_FALSE(answer.ok) << c.args;
            EXPECT_EQ(answer.payload, prefix + c.reason) << c.args;
        }
    });
}

// One server is shared, so the paths of a test sit below a prefix of its own, which also filters
// the request log. The order of the members matters: primary and mirror are built from server and
// prefix during construction.
struct RoutedUpdate : ::testing::Test {
    ReleaseServer& server = ReleaseServer::get();
    SigningKey key;
    TempFolder install{"install"};
    std::string prefix = "/" + test_name();
    std::string primary = server.url(prefix + "/primary/latest.json");
    std::string mirror = server.url(prefix + "/mirror/latest.json");
    // Both documents point to this one package, so the mirror announces 0.4.0 while the package
    // holds 0.3.0.
    std::string package = version_package("0.3.0");

    void SetUp() override {
        install_version(install.path(), "0.2.59");
        server.serve(prefix + "/package.tar.gz", package);
        serve(primary, "0.3.0");
        serve(mirror, "0.4.0");
    }
    // Takes a full address and cuts it down to the path the server needs, starting at the prefix.
    // Serving the same endpoint again replaces its document. The signature covers the package and
    // comes from the key in the app's settings, so an installation can verify it.
    void serve(const std::string& endpoint, const std::string& version) const {
        server.serve(endpoint.substr(endpoint.find(prefix)),
                     release_document(version, server.url(prefix + "/package.tar.gz"), key.signature(package)).dump());
    }
    void with_app(std::function<void(webshell::AppHandle&)> body) {
        // The configured endpoints are not used by the routed check.
        with_shell(plugin_options(settings({"https://127.0.0.1:1/unused.json"}, key), install.path()), body);
    }
    // A log line is the path, a space and the accepted type. With the prefix "/T", the line
    // "/T/mirror/latest.json application/json" has its space at 21, so 19 characters from position
    // 2 give "/mirror/latest.json".
    std::vector<std::string> asked() const {
        std::vector<std::string> paths;
        for (const auto& line : server.requests(prefix))
            paths.push_back(line.substr(prefix.size(), line.find(' ') - prefix.size()));
        return paths;
    }
};

TEST_F(RoutedUpdate, TheFirstSourceInTheChosenOrderWins) {
    with_app([&](webshell::AppHandle& app) {
        auto cn = korvel::check_release_endpoints(app, "main", korvel::release_endpoint_order(true, primary, mirror));
        ASSERT_TRUE(cn.ok()) << cn.error();
        // An ok result may still be empty, which means no newer release, so both levels are
        // checked before the value is used.
        ASSERT_TRUE(cn.value());
        EXPECT_EQ(cn.value()->version, "0.4.0");
        // The mirror's document settles the check, so the primary gets no request.
        EXPECT_EQ(asked(), std::vector<std::string>{"/mirror/latest.json"});

        auto global =
            korvel::check_release_endpoints(app, "main", korvel::release_endpoint_order(false, primary, mirror));
        ASSERT_TRUE(global.ok()) << global.error();
        EXPECT_EQ(global.value()->version, "0.3.0");
        EXPECT_EQ(global.value()->current_version, "0.2.59");
        EXPECT_EQ(global.value()->date, "2025-06-01 8:30:00.0 +00:00:00");
        EXPECT_EQ(global.value()->body, "Fixes");
        EXPECT_EQ(global.value()->raw_json["version"], "0.3.0");
    });
}

// First the preferred mirror answers 500 and the primary decides. Then neither source works, and
// the check turns into an error instead of an empty result.
TEST_F(RoutedUpdate, WithTheFirstSourceDownTheSecondDecides) {
    server.route(prefix + "/mirror/latest.json", {{"status", 500}});
    std::string unreachable = "https://127.0.0.1:" + std::to_string(closed_port()) + "/latest.json";
    with_app([&](webshell::AppHandle& app) {
        auto found =
            korvel::check_release_endpoints(app, "main", korvel::release_endpoint_order(true, primary, mirror));
        ASSERT_TRUE(found.ok()) << found.error();
        EXPECT_EQ(found.value()->version, "0.3.0");
        // The failed source stays in the log, which proves that the mirror was really tried first.
        EXPECT_EQ(asked(), (std::vector<std::string>{"/mirror/latest.json", "/primary/latest.json"}));

        found =
            korvel::check_release_endpoints(app, "main", korvel::release_endpoint_order(false, unreachable, mirror));
        ASSERT_FALSE(found.ok());
        // Only the start is compared, up to the first endpoint's reason, because the wording of a
        // connection failure comes from elsewhere.
        EXPECT_TRUE(found.error().starts_with("none of the update endpoints answered with a release document (" +
                                              unreachable + ": "))
            << found.error();
    });
}

TEST_F(RoutedUpdate, ANotNewerReleaseAnswersNull) {
    // The mirror now offers the installed version. The primary still has 0.3.0, so an empty answer
    // also shows that the check did not go on to it.
    serve(mirror, "0.2.59");
    with_app([&](webshell::AppHandle& app) {
        auto found =
            korvel::check_release_endpoints(app, "main", korvel::release_endpoint_order(true, primary, mirror));
        ASSERT_TRUE(found.ok()) << found.error();
        EXPECT_FALSE(found.value());
        EXPECT_EQ(korvel::update_metadata_json(found.value()).dump(), "null");
    });
}

TEST_F(RoutedUpdate, BadAddressesFailBeforeAnyRequest) {
    std::string plain = "http://127.0.0.1:" + std::to_string(closed_port()) + "/latest.json";
    with_app([&](webshell::AppHandle& app) {
        // The valid address stands first on purpose: it too must stay unasked, so the whole list
        // has to be parsed before the first request.
        auto unparsable = korvel::check_release_endpoints(app, "main", {primary, "not a url"});
        ASSERT_FALSE(unparsable.ok());
        // The reason is taken from the parser itself, so the test does not depend on its wording.
        EXPECT_EQ(unparsable.error(), "无效更新地址 not a url: " + webshell::Url::parse("not a url").error());

        auto insecure = korvel::check_release_endpoints(app, "main", {plain, mirror});
        ASSERT_FALSE(insecure.ok());
        EXPECT_EQ(insecure.error(), "the update endpoint " + plain + " does not use https");
        EXPECT_TRUE(asked().empty());
    });
}

TEST_F(RoutedUpdate, TwoCallsGiveTwoRidsThatBothInstall) {
    with_app([&](webshell::AppHandle& app) {
        auto order = korvel::release_endpoint_order(false, primary, mirror);
        auto first = korvel::check_release_endpoints(app, "main", order);
        auto second = korvel::check_release_endpoints(app, "main", order);
        ASSERT_TRUE(first.ok() && first.value() && second.ok() && second.value());
        // Each check registers its own resource, even when both find the same release.
        EXPECT_NE(first.value()->rid, second.value()->rid);

        // A resource id is valid for the window label given to the check, here "main". The splash
        // window gets an error, and this attempt does not use up the id: the loop below installs
        // with it.
        auto elsewhere = invoke(app, "splash", "plugin:updater|download_and_install",
                                {{"rid", first.value()->rid}, {"onEvent", "__CHANNEL__:1"}})
                             .get();
        EXPECT_EQ(elsewhere.payload, "resource id " + std::to_string(first.value()->rid) + " is invalid");
        for (auto rid : {first.value()->rid, second.value()->rid}) {
            auto installed =
                invoke(app, "main", "plugin:updater|download_and_install", {{"rid", rid}, {"onEvent", "__CHANNEL__:2"}})
                    .get();
            EXPECT_TRUE(installed.ok) << installed.payload;
            // Runs what was installed after each round, so a successful answer alone is not
            // enough.
            EXPECT_EQ(run_installed(install.path()), "0.3.0\n");
        }
    });
}

}  // namespace
