/*
 * Checks the folders searched for programs on Windows and Linux, and the variables handed to the
 * sidecar. The search path functions read variables through a lookup function, so both tables run
 * on one system without touching the real environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "webshell/search_path.h"
#include "lib/sidecar.h"

namespace {

// The map is copied into the closure, so the lookup outlives the argument. An unset variable gives
// nullopt, which differs from one set to an empty text.
webshell::EnvLookup env_of(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// An empty USERPROFILE or PATH counts as unset. Bases are joined without trimming, so "E:\" gives
// "E:\\Git\bin" with two separators.
TEST(SearchPath, WindowsTable) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<std::string> expected;
    } cases[] = {
        {"everything set",
         {{"USERPROFILE", "C:\\Users\\li"}, {"ProgramData", "D:\\PD"}, {"ProgramFiles", "D:\\PF"}, {"PATH", "C:\\bin"}},
         {"C:\\Users\\li\\.local\\bin", "C:\\Users\\li\\scoop\\shims", "C:\\Users\\li\\AppData\\Roaming\\npm",
          "C:\\Users\\li\\AppData\\Roaming\\nvm", "D:\\PD\\chocolatey\\bin", "D:\\PF\\Git\\bin", "D:\\PF\\Git\\cmd",
          "D:\\PF\\nodejs", "C:\\Users\\li\\.cargo\\bin", "C:\\Users\\li\\go\\bin", "C:\\bin"}},
        {"USERPROFILE unset, fallbacks for the program folders, no PATH",
         {},
         {"C:\\ProgramData\\chocolatey\\bin", "C:\\Program Files\\Git\\bin", "C:\\Program Files\\Git\\cmd",
          "C:\\Program Files\\nodejs"}},
        {"empty USERPROFILE and PATH, base with a trailing separator",
         {{"USERPROFILE", ""}, {"PATH", ""}, {"ProgramFiles", "E:\\"}},
         {"C:\\ProgramData\\chocolatey\\bin", "E:\\\\Git\\bin", "E:\\\\Git\\cmd", "E:\\\\nodejs"}},
    };
    for (const auto& c : cases) EXPECT_EQ(webshell::windows_search_path(env_of(c.env)), c.expected) << c.what;
}

// The inherited PATH stays one entry and is not split at its colons.
TEST(SearchPath, LinuxTableAndJoin) {
    EXPECT_EQ(webshell::linux_search_path(env_of({{"HOME", "/home/li"}, {"PATH", "/usr/bin:/bin"}})),
              (std::vector<std::string>{"/home/li/.local/bin", "/home/li/.cargo/bin", "/home/li/go/bin",
                                        "/usr/local/bin", "/usr/bin:/bin"}));
    EXPECT_EQ(webshell::search_path(env_of({})), "/usr/local/bin");  // no trailing separator
}

TEST(SidecarEnvironment, FiveVariablesInOrder) {
    auto env = korvel::sidecar_environment(8080, "/data/com.korvel.app\xff", 4321, "/a:/b");
    std::vector<std::pair<std::string, std::string>> expected{
        {"KORVEL_PORT", "8080"},
        {"KORVEL_DATA_DIR", "/data/com.korvel.app\xEF\xBF\xBD"},
        {"KORVEL_HOST", "127.0.0.1"},
        {"KORVEL_PARENT_PID", "4321"},
        {"PATH", "/a:/b"},
    };
    // Comparing vectors of pairs checks the order as well as the values.
    EXPECT_EQ(env, expected);
}

}  // namespace
