/*
 * Runs the app without a display, sends it commands by name from a window label and checks the
 * answers. Each answer carries an ok flag and a payload, which holds the result or the error text.
 * The data directory depends on XDG_DATA_HOME and HOME, so the tests arrange these before the app
 * runs and unset or restore them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shell_harness.h"

namespace {

using webshell::headless::invoke;

TEST(CommandDispatcher, AnswersPortDataDirAndRejectsNearMisses) {
    auto data_home = std::filesystem::path(testing::TempDir()) / "dispatcher-data";
    // A directory left by an earlier run would fail the check below that nothing was created.
    std::filesystem::remove_all(data_home);
    ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    korvel::testing::run_headless(40123, [&](webshell::AppHandle& app) {
        auto port = invoke(app, "main", "get_api_port").get();
        EXPECT_TRUE(port.ok);
        EXPECT_EQ(port.payload, 40123);
        EXPECT_EQ(invoke(app, "splash", "get_api_port").get().payload, 40123);

        auto dir = invoke(app, "main", "get_data_dir").get();
        EXPECT_TRUE(dir.ok);
        EXPECT_EQ(dir.payload, (data_home / "com.korvel.app").string());
        EXPECT_FALSE(std::filesystem::exists(data_home));  // answered, not created

        // Names must match exactly: different case, a trailing space, a window label and an empty
        // name are all unknown commands.
        for (const char* name : {"Get_api_port", "get_api_port ", "GET_DATA_DIR", "splash", ""}) {
            auto answer = invoke(app, "main", name).get();
            EXPECT_FALSE(answer.ok) << name;
            EXPECT_EQ(answer.payload, std::string("Command ") + name + " not found");
        }

        // A wrong argument type is refused before any request goes out.
        auto update = invoke(app, "main", "check_update_routed", {{"preferCn", "true"}}).get();
        EXPECT_FALSE(update.ok);
        EXPECT_TRUE(update.payload.is_string());
    });
    ::unsetenv("XDG_DATA_HOME");
}

TEST(CommandDispatcher, DataDirFailureIsTheResolversText) {
    ::unsetenv("XDG_DATA_HOME");
    // Copied into a string before the variable is removed, because the pointer from getenv need
    // not stay valid after that.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::unsetenv("HOME");
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        auto dir = invoke(app, "main", "get_data_dir").get();
        EXPECT_FALSE(dir.ok);
        EXPECT_TRUE(dir.payload.is_string());
        EXPECT_EQ(dir.payload.get<std::string>().find("解析"), std::string::npos);  // no launch prefix
    });
    if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
