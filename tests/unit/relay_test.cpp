/*
 * Checks the relay's text rules by direct calls, then runs real shell scripts through it and
 * matches what reaches the streams. Each script case runs in a child process started by
 * EXPECT_EXIT: the exit code and standard error are all the parent sees of it. The last test
 * starts no script; it steers the data folder through XDG_DATA_HOME and compares the error texts
 * of a failing launch.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "lib/relay.h"
#include "lib/sidecar.h"
#include "shell_harness.h"

namespace {

// The match is a prefix test after leading white space, so "READYING now" counts while "server
// READY" does not. Case matters.
TEST(ReadyLine, LeadingUnicodeWhiteSpaceOnly) {
    struct Case {
        const char* line;
        bool ready;
    } cases[] = {
        {"READY\n", true},
        {"READY", true},
        {"  \tREADY\r\n", true},
        {"\xC2\xA0READY", true},          // U+00A0
        {"\xE3\x80\x80READY", true},      // U+3000
        {"\xE2\x80\xAF\xC2\x85READY", true},  // U+202F, U+0085
        {"READYING now", true},
        {"ready", false},
        {"Ready", false},
        {"xREADY", false},
        {"server READY", false},
        {"\xEF\xBF\xBDREADY", false},     // a replaced bad byte is not white space
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(korvel::is_ready_line(c.line), c.ready) << c.line;
}

TEST(RelayedText, RepairsBadBytesAndNotesACut) {
    using K = webshell::CommandEvent::Kind;
    // The byte 0xFF cannot occur in UTF-8, so it becomes U+FFFD (EF BF BD). The line's own newline
    // stays.
    EXPECT_EQ(korvel::relayed_text({K::Stdout, "a\xff\n", {}, {}, false}), "a\xEF\xBF\xBD\n");
    EXPECT_EQ(korvel::relayed_text({K::Stderr, "READY", {}, {}, true}),
              "READY [line cut: the rest of it was dropped]");
}

TEST(Termination, ShowsCodeAndSignal) {
    using K = webshell::CommandEvent::Kind;
    EXPECT_EQ(korvel::describe_termination({K::Terminated, "", 3, std::nullopt}), "code 3, signal none");
    EXPECT_EQ(korvel::describe_termination({K::Terminated, "", std::nullopt, 9}), "code none, signal 9");
}

std::string write_script(const std::string& body) {
    std::string path = testing::TempDir() + "relay-" + std::to_string(::getpid()) + ".sh";
    // The temporary stream closes at the end of this statement. A script still open for writing
    // could not be executed on Linux.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
    return path;
}

class Relay : public testing::Test {
protected:
    // The threadsafe style starts the test binary anew for the child, which reruns the test body
    // up to EXPECT_EXIT. The script is therefore written by parent and child, each under its own
    // process id.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The relay's output goes to the real streams, so each case checks them from a
// process of its own (the switch to the main window is once per process too).
TEST_F(Relay, CopiesLinesWithPrefixesAndRevealsOnReady) {
    std::string script = write_script(
        "printf 'starting\\r\\n'; printf 'READY on stderr\\n' >&2; printf 'bad \\377 byte\\n';"
        " printf '  READY\\n'; sleep 0.2; printf 'after\\n'; exit 0\n");
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "w", stdout);
            std::vector<std::string> main;
            korvel::testing::run_headless(1, [&](webshell::AppHandle& app) {
                auto spawned = webshell::Command(script).spawn();
                korvel::relay_sidecar_output(app, std::move(spawned->first));
                // Read as soon as the relay returns, so the relay must have handled the READY line
                // by then. The count leaves the child as its exit code.
                main = webshell::headless::window_calls(app, "main");
            });
            std::fflush(stdout);
            std::_Exit(std::count(main.begin(), main.end(), "show") == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "\\[sidecar:err\\] READY on stderr\n\n.*\\[sidecar\\] terminated: code 0, signal none");
}

// Relayed lines keep their own ending and get a newline more: "starting\r\n" comes out followed by
// an empty line, which the pattern spells out.
TEST_F(Relay, OutputOrderOnStandardOutput) {
    std::string script = write_script("printf 'starting\\r\\n'; printf 'bad \\377 byte\\n'; printf 'READY\\n'\n");
    EXPECT_EXIT(
        {
            ::dup2(2, 1);  // look at standard output through the death test's stderr
            korvel::testing::run_headless(1, [&](webshell::AppHandle& app) {
                auto spawned = webshell::Command(script).spawn();
                korvel::relay_sidecar_output(app, std::move(spawned->first));
            });
            std::fflush(stdout);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "\\[sidecar\\] starting\r\n\n\\[sidecar\\] bad \xEF\xBF\xBD byte\n\n\\[sidecar\\] READY\n\n");
}

TEST(SpawnSidecar, LaunchErrorsCarryTheirTexts) {
    // A regular file stands where a parent folder is needed, so creating the data folder below it
    // has to fail.
    std::string blocker = testing::TempDir() + "not-a-folder-" + std::to_string(::getpid());
    std::ofstream(blocker) << "x";
    std::string data_home = testing::TempDir() + "sidecar-data-" + std::to_string(::getpid());

    ::setenv("XDG_DATA_HOME", (blocker + "/inside").c_str(), 1);
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        auto spawned = korvel::spawn_sidecar(app, 1234);
        ASSERT_FALSE(spawned.ok());
        // rfind with position 0 tests for a prefix; the rest of the text depends on the system.
        EXPECT_EQ(spawned.error().rfind("创建数据目录失败: ", 0), 0u) << spawned.error();
    });

    // There is no korvel-server beside the test binary: the spawn itself fails.
    ::setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    korvel::testing::run_headless(1, [&](webshell::AppHandle& app) {
        auto spawned = korvel::spawn_sidecar(app, 1234);
        ASSERT_FALSE(spawned.ok());
        EXPECT_EQ(spawned.error().rfind("启动 sidecar 失败: ", 0), 0u) << spawned.error();
        // The folder is made before the launch, so it exists even though the launch failed.
        EXPECT_TRUE(std::filesystem::is_directory(data_home + "/com.korvel.app"));
    });
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
