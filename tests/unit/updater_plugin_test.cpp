/*
 * Drives the updater through the commands a web view would invoke and checks their answers, their
 * channel messages and the installed program. The fixture installs version 0.2.59 into a temporary
 * folder and publishes a signed 0.3.0, and the test bodies run inside a shell that has the updater
 * plugin. A check answers a record whose `rid` must be handed back to the download and install
 * commands, so a check comes before any step that is meant to succeed. Whether an update took
 * effect is decided by running the installed program, not by the command's answer alone.
 */
#include <gtest/gtest.h>

#include "updater_fixture.h"

namespace {

using namespace korvel::updater_testing;
using webshell::headless::invoke;

// The key, folder and package are built anew for each test, while `server` is only a reference to
// what ReleaseServer::get() hands out. Putting the test's name into `prefix` keeps the paths of
// one test apart from those of another.
struct UpdaterPlugin : ::testing::Test {
    ReleaseServer& server = ReleaseServer::get();
    SigningKey key;
    TempFolder install{"install"};
    std::string prefix = "/" + test_name();
    std::string package = version_package("0.3.0");

    void SetUp() override {
        install_version(install.path(), "0.2.59");
        server.serve(prefix + "/package.tar.gz", package);
        // The signature must cover the very bytes served as the package above. If `package` were
        // changed after this point, a check would still find the release but its installation
        // would be refused.
        server.serve(prefix + "/latest.json",
                     release_document("0.3.0", server.url(prefix + "/package.tar.gz"), key.signature(package)).dump());
    }

    // Runs `body` in a shell whose single endpoint is this test's latest.json. Tests that need
    // another endpoint call with_shell themselves, because the endpoints are fixed in the plugin
    // options.
    void with_plugin(std::function<void(webshell::AppHandle&)> body) {
        with_shell(plugin_options(settings({server.url(prefix + "/latest.json")}, key), install.path()), body);
    }
};

TEST_F(UpdaterPlugin, CheckAnswersTheRecordAndKeepsTheReleaseForItsWebView) {
    with_plugin([&](webshell::AppHandle& app) {
        auto check = invoke(app, "main", "plugin:updater|check", {{"timeout", 20000}}).get();
        ASSERT_TRUE(check.ok) << check.payload;
        const auto& record = check.payload;
        EXPECT_TRUE(record["rid"].is_number_unsigned());
        EXPECT_EQ(record["currentVersion"], "0.2.59");
        EXPECT_EQ(record["version"], "0.3.0");
        EXPECT_EQ(record["date"], "2025-06-01T08:30:00Z");
        EXPECT_EQ(record["body"], "Fixes");
        EXPECT_EQ(record["rawJson"]["platforms"][std::string(webshell::updater::target())]["url"],
                  server.url(prefix + "/package.tar.gz"));

        // The release belongs to the web view that checked.
        auto elsewhere = invoke(app, "splash", "plugin:updater|install", {{"rid", record["rid"]}}).get();
        // The refusal has the same wording as for an id that names nothing, such as 99 in
        // ArgumentsAreCheckedBeforeAnyWork.
        EXPECT_FALSE(elsewhere.ok);
        EXPECT_EQ(elsewhere.payload, "resource id " + record["rid"].dump() + " is invalid");
    });
}

// One command covers both steps. The 7 in the channel argument is the number under which the
// messages are read back below.
TEST_F(UpdaterPlugin, DownloadAndInstallReportsProgressOverTheChannel) {
    with_plugin([&](webshell::AppHandle& app) {
        auto rid = invoke(app, "main", "plugin:updater|check", {{"timeout", 20000}}).get().payload["rid"];
        auto done =
            invoke(app, "main", "plugin:updater|download_and_install", {{"rid", rid}, {"onEvent", "__CHANNEL__:7"}})
                .get();
        ASSERT_TRUE(done.ok) << done.payload;
        EXPECT_TRUE(done.payload.is_null());
        EXPECT_EQ(run_installed(install.path()), "0.3.0\n");

        auto messages = channel_messages(app, "main", 7);
        // One Started, at least one Progress and one Finished make three. The assertion also
        // guards front() and back(), which need a non-empty list; it leaves only this lambda, not
        // the whole test.
        ASSERT_GE(messages.size(), 3u);
        EXPECT_EQ(messages.front(),
                  (nlohmann::json{{"event", "Started"}, {"data", {{"contentLength", package.size()}}}}));
        EXPECT_EQ(messages.back(), (nlohmann::json{{"event", "Finished"}}));
        std::size_t received = 0;
        // Skips the first and last message, so with four messages it visits 1 and 2. How the
        // transfer is cut into chunks is not fixed, hence the sum of the lengths is compared and
        // not their number.
        for (std::size_t i = 1; i + 1 < messages.size(); ++i) {
            EXPECT_EQ(messages[i]["event"], "Progress");
            received += messages[i]["data"]["chunkLength"].get<std::size_t>();
        }
        EXPECT_EQ(received, package.size());
    });
}

TEST_F(UpdaterPlugin, DownloadThenInstallAndAnUnknownLength) {
    // A chunked response announces no length up front, which is why Started carries a null
    // contentLength below.
    server.route(prefix + "/package.tar.gz", {{"chunked", true}});
    with_plugin([&](webshell::AppHandle& app) {
        auto rid = invoke(app, "main", "plugin:updater|check").get().payload["rid"];
        auto early = invoke(app, "main", "plugin:updater|install", {{"rid", rid}}).get();
        EXPECT_EQ(early.payload, "the update 0.3.0 has not been downloaded");

        auto downloaded =
            invoke(app, "main", "plugin:updater|download", {{"rid", rid}, {"onEvent", "__CHANNEL__:3"}}).get();
        ASSERT_TRUE(downloaded.ok) << downloaded.payload;
        // Downloading alone must leave the installed program as it was; only the install command
        // further down, with the same `rid`, replaces it.
        EXPECT_EQ(run_installed(install.path()), "0.2.59\n");
        auto messages = channel_messages(app, "main", 3);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), (nlohmann::json{{"event", "Started"}, {"data", {{"contentLength", nullptr}}}}));

        auto installed = invoke(app, "main", "plugin:updater|install", {{"rid", rid}}).get();
        ASSERT_TRUE(installed.ok) << installed.payload;
        EXPECT_EQ(run_installed(install.path()), "0.3.0\n");
    });
}

// Having no update is a success with a null payload, while a failed check is not ok and carries a
// text. Each half needs a shell of its own because the endpoint differs.
TEST_F(UpdaterPlugin, CheckAnswersNullOrTheFailureText) {
    // The offered version equals the installed one, so the check ends with null and no package has
    // to exist behind the url.
    server.serve(prefix + "/current.json", release_document("0.2.59", "https://127.0.0.1/p", "c2ln").dump());
    server.route(prefix + "/slow.json", {{"delayMs", 5000}});
    with_shell(plugin_options(settings({server.url(prefix + "/current.json")}, key), install.path()),
               [&](webshell::AppHandle& app) {
                   auto check = invoke(app, "main", "plugin:updater|check", {{"timeout", 20000}}).get();
                   EXPECT_TRUE(check.ok);
                   EXPECT_TRUE(check.payload.is_null());
               });
    with_shell(plugin_options(settings({server.url(prefix + "/slow.json")}, key), install.path()),
               [&](webshell::AppHandle& app) {
                   // The server holds its answer back for 5000 ms, far beyond the 200 ms allowed
                   // here.
                   auto check = invoke(app, "main", "plugin:updater|check", {{"timeout", 200}}).get();
                   EXPECT_FALSE(check.ok);
                   EXPECT_NE(check.payload.get<std::string>().find("timed out"), std::string::npos) << check.payload;
               });
}

// Wrong types, missing keys and unknown ids each have their own text. 4294967296 is 2^32, one more
// than 32 bits can hold, so it is refused as an id at all, whereas 99 is well formed but names no
// resource.
TEST_F(UpdaterPlugin, ArgumentsAreCheckedBeforeAnyWork) {
    with_plugin([&](webshell::AppHandle& app) {
        struct Case {
            const char* command;
            nlohmann::json args;
            std::string error;
        } cases[] = {
            {"check",
             {{"timeout", "soon"}},
             "invalid args `timeout` for command `check`: expected a number of milliseconds"},
            {"check",
             {{"timeout", -5}},
             "invalid args `timeout` for command `check`: expected a number of milliseconds"},
            {"download",
             {{"onEvent", "__CHANNEL__:1"}},
             "invalid args `rid` for command `download`: command download missing required key rid"},
            {"install", {{"rid", "1"}}, "invalid args `rid` for command `install`: expected a resource id"},
            {"download_and_install",
             {{"rid", 4294967296}},
             "invalid args `rid` for command `download_and_install`: expected a resource id"},
            {"download_and_install", {{"rid", 99}, {"onEvent", "__CHANNEL__:1"}}, "resource id 99 is invalid"},
        };
        for (const auto& c : cases) {
            auto answer = invoke(app, "main", std::string("plugin:updater|") + c.command, c.args).get();
            EXPECT_FALSE(answer.ok) << c.command;
            EXPECT_EQ(answer.payload, c.error) << c.command;
        }
        // With a `rid` that is known to be good, `onEvent` is the only argument left to be
        // refused.
        auto rid = invoke(app, "main", "plugin:updater|check").get().payload["rid"];
        EXPECT_EQ(invoke(app, "main", "plugin:updater|download", {{"rid", rid}}).get().payload,
                  "invalid args `onEvent` for command `download`: command download missing required key onEvent");
        EXPECT_EQ(invoke(app, "main", "plugin:updater|download", {{"rid", rid}, {"onEvent", 5}}).get().payload,
                  "invalid args `onEvent` for command `download`: expected a channel");
        EXPECT_EQ(run_installed(install.path()), "0.2.59\n");
    });
}

}  // namespace
