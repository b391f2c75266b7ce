/*
 * Checks how release documents and their dates are read. The first test publishes each document,
 * runs a real check against it as version 0.2.59 and folds the result into one string, in which
 * the expected part is searched. The second test calls the timestamp parser directly with texts it
 * must accept, comparing every field, and texts it must refuse.
 */
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;
using webshell::updater::Timestamp;

// Each document is served and checked on its own; the outcome is "found
// <version>", "null", or the error text's telling part.
TEST(UpdaterReleaseDocument, IsReadAsTheReleaseServerWritesIt) {
    auto& server = ReleaseServer::get();
    SigningKey key;
    TempFolder install("install");
    // Packages are listed under the name of the platform the test runs on, so the documents have
    // to be put together at run time.
    const std::string target(webshell::updater::target());
    const nlohmann::json package = {{"url", "https://127.0.0.1/p.tar.gz"}, {"signature", "c2ln"}};
    // The url and signature may stand at the top level or under the platform's name, and `name`
    // serves when `version` is absent. Version 0.1.0 gives "null" even without a package, while
    // 0.3.0 without one is an error, so a package is only demanded of a newer release. In the case
    // expecting "`platforms` is not an object", the single braces around target and package make a
    // JSON array.
    struct Case {
        std::string document;
        std::string outcome;
    } cases[] = {
        {nlohmann::json{{"version", "0.3.0"}, {"url", "https://127.0.0.1/p.tar.gz"}, {"signature", "c2ln"}}.dump(),
         "found 0.3.0"},
        {nlohmann::json{{"name", "0.3.1"}, {"platforms", {{target, package}}}}.dump(), "found 0.3.1"},
        {nlohmann::json{
             {"version", "0.3.0"}, {"notes", nullptr}, {"pub_date", nullptr}, {"platforms", {{target, package}}}}
             .dump(),
         "found 0.3.0"},
        {nlohmann::json{{"version", "0.1.0"}}.dump(), "null"},
        {nlohmann::json{{"version", "0.3.0"}}.dump(), "the release 0.3.0 has no package for " + target},
        {nlohmann::json{{"version", "0.3.0"}, {"platforms", {{"windows-aarch64", package}}}}.dump(),
         "the release 0.3.0 has no package for " + target},
        {nlohmann::json{{"version", "v0.3.0"}}.dump(), "\"v0.3.0\" is not a semantic version"},
        {nlohmann::json{{"notes", "x"}}.dump(), "has no `version`"},
        {nlohmann::json{{"version", 3}}.dump(), "`version` is not a text"},
        {nlohmann::json{{"version", "0.3.0"}, {"notes", 5}}.dump(), "`notes` is not a text"},
        {nlohmann::json{{"version", "0.3.0"}, {"pub_date", "yesterday"}}.dump(), "is not an RFC 3339 date-time"},
        {nlohmann::json{{"version", "0.3.0"}, {"platforms", {{target, {{"url", "https://a/p"}}}}}}.dump(),
         "has no text `signature`"},
        {nlohmann::json{{"version", "0.3.0"}, {"platforms", {target, package}}}.dump(), "`platforms` is not an object"},
        {nlohmann::json{{"version", "0.3.0"}, {"url", 7}, {"signature", "c2ln"}}.dump(), "has no text `url`"},
        {"[1, 2]", "not a JSON object"},
        {"{\"version\": \"0.3.0\"", "not valid JSON"},
        {"", "not valid JSON"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives each document a path of its own: 0.json, 1.json and so on.
        std::string path = "/" + test_name() + "/" + std::to_string(n++) + ".json";
        server.serve(path, c.document);
        auto parsed = webshell::updater::Settings::from_json(settings({server.url(path)}, key)).value();
        webshell::updater::Builder builder(parsed, webshell::SemVer::parse("0.2.59").value());
        auto found = builder.trusted_ca_file(server.certificate()).install_dir(install.path()).build().value().check();
        // The result has two layers: the outer one tells whether the check worked, the inner one
        // whether there is an update. The failure must be tested first, since value() is only
        // there after a success.
        std::string outcome = !found          ? found.error()
                              : found.value() ? "found " + found.value()->release().version
                                              : "null";
        EXPECT_NE(outcome.find(c.outcome), std::string::npos) << c.document << "\n  gave: " << outcome;
    }
}

// The clock fields stay as written and the offset is kept beside them in seconds: 20:05:09 at
// -05:00 keeps hour 20 with offset -18000. Fractions are scaled to nanoseconds, so .25 becomes
// 250000000, and digits after the ninth are dropped. Lower-case `t` and `z` and second 60 are
// accepted.
TEST(UpdaterTimestamp, ReadsRfc3339KeepingTheOffset) {
    struct Case {
        const char* text;
        Timestamp expected;
    } cases[] = {
        {"2025-06-01T08:30:00Z", {2025, 6, 1, 8, 30, 0, 0, 0}},
        {"2025-06-01T20:05:09.25-05:00", {2025, 6, 1, 20, 5, 9, 250'000'000, -5 * 3600}},
        {"2024-02-29t23:59:60.123456789012+05:30", {2024, 2, 29, 23, 59, 60, 123'456'789, 5 * 3600 + 1800}},
        {"0000-01-01T00:00:00.000000001z", {0, 1, 1, 0, 0, 0, 1, 0}},
        {"9999-12-31T23:59:59-00:00", {9999, 12, 31, 23, 59, 59, 0, 0}},
    };
    for (const auto& c : cases) {
        auto parsed = Timestamp::parse_rfc3339(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error();
        const Timestamp& t = parsed.value();
        EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.nanosecond, t.offset_seconds),
                  std::tie(c.expected.year, c.expected.month, c.expected.day, c.expected.hour, c.expected.minute,
                           c.expected.second, c.expected.nanosecond, c.expected.offset_seconds))
            << c.text;
    }
    // Among the refused texts are a missing time or offset, a space in place of `T`, 29 February
    // in a year that is not a leap year, a point without digits after it, a one-digit offset hour
    // and trailing characters.
    for (const char* bad :
         {"2025-06-01", "2025-06-01T08:30:00", "2025-06-01 08:30:00Z", "2025-02-29T00:00:00Z", "2025-13-01T00:00:00Z",
          "2025-06-01T24:00:00Z", "2025-06-01T08:60:00Z", "2025-06-01T08:30:00.Z", "2025-06-01T08:30:00+5:00",
          "2025-06-01T08:30:00+24:00", "25-06-01T08:30:00Z", "2025-06-01T08:30:00Zjunk", ""})
        EXPECT_FALSE(Timestamp::parse_rfc3339(bad).ok()) << bad;
}

}  // namespace
