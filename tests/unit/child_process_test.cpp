/*
 * Checks how child output is split into lines, where a sidecar program is looked for, and how real
 * child processes start, report and end. The splitter tests push bytes in chosen pieces, collect
 * the lines that come back, then ask finish for what is left. The process tests write a small
 * shell script, spawn it through Command and read its events until the channel ends. The signal
 * and environment tests change state of the whole test process, so they restore or unset it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/line_splitter.h"
#include "webshell/child_process.h"
#include "webshell/platform.h"

namespace {

using webshell::CommandEvent;

// A cut line gets the marker "<cut>" appended, so one string comparison covers both the bytes and
// the flag. An expected line without the marker therefore also states that nothing was cut.
std::vector<std::string> texts(const std::vector<webshell::OutputLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.bytes + (line.cut ? "<cut>" : ""));
    return out;
}

// The line end stays part of the line. Pushing "a\rb\nc" gives "a\rb\n" at once and "c" only from
// finish; in "a\rb" there is no line feed, so the CR ends the line.
TEST(LineSplitter, CutsAfterLfElseCr) {
    struct Case {
        // Each element is one call of push. "ab", "c", "d\ne" gives "abcd\n", which shows that an
        // unfinished line is held from call to call.
        std::vector<std::string> pushes;
        std::vector<std::string> lines;
        std::optional<std::string> rest;
    } cases[] = {
        {{"a\nb"}, {"a\n"}, "b"},
        {{"a\r\nb"}, {"a\r\n"}, "b"},
        {{"a\rb"}, {"a\r"}, "b"},
        {{"a\rb\nc"}, {"a\rb\n"}, "c"},  // a line feed in the data wins over an earlier CR
        {{"a\nb\nc\n"}, {"a\n", "b\n", "c\n"}, std::nullopt},
        {{"ab", "c", "d\ne"}, {"abcd\n"}, "e"},
        {{"abc"}, {}, "abc"},
        {{""}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case needs its own splitter, because bytes held from one case would run into the
        // next.
        webshell::LineSplitter splitter;
        std::vector<std::string> lines;
        for (const auto& bytes : c.pushes)
            for (auto& line : texts(splitter.push(bytes))) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.pushes.front();
        auto rest = splitter.finish();
        // An absent remainder is compared as nullopt, so a case can tell "nothing left" from a
        // remainder.
        EXPECT_EQ(rest ? std::optional(rest->bytes) : std::nullopt, c.rest) << c.pushes.front();
    }
}

// The limit counts the line end: max - 1 letters and a line feed make exactly max bytes and pass
// whole, while max letters and a line feed are one byte over and come out as max letters marked
// cut. After a cut, bytes are dropped up to the next line end, so "more" never shows up and "next"
// is a line of its own.
TEST(LineSplitter, CutsALongLineAndDropsItsRest) {
    const std::size_t max = webshell::kMaxLineBytes;
    const std::string fits(max - 1, 'a'), too_long(max + 1, 'b');
    struct Case {
        const char* what;
        std::vector<std::string> pushes;
        std::vector<std::string> lines;
        // Whether finish still has something to give. After a cut the remainder is dropped, so
        // this is false even when no line end ever arrived.
        bool rest;
    } cases[] = {
        {"a line at the limit", {fits + "\n", "next\n"}, {fits + "\n", "next\n"}, false},
        {"a line one byte over", {too_long.substr(0, max) + "\n", "next\n"},
         {too_long.substr(0, max) + "<cut>", "next\n"}, false},
        {"no line end in one piece", {too_long, "more", "\nnext\n"},
         {too_long.substr(0, max) + "<cut>", "next\n"}, false},
        {"no line end, arriving in small pieces", {too_long.substr(0, max / 2), too_long.substr(max / 2), "x\r"},
         {too_long.substr(0, max) + "<cut>"}, false},
        {"a cut line that never ends", {too_long, "more"}, {too_long.substr(0, max) + "<cut>"}, false},
    };
    for (const auto& c : cases) {
        webshell::LineSplitter splitter;
        std::vector<std::string> lines;
        for (const auto& bytes : c.pushes)
            for (auto& line : texts(splitter.push(bytes))) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(splitter.finish().has_value(), c.rest) << c.what;
    }
}

// A last directory named deps is stepped over, so both program paths lead to the same sidecar. The
// flag adds ".exe" only where the name lacks it.
TEST(SidecarPath, BesideTheExecutable) {
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/korvel", "korvel-server", false).value(), "/opt/korvel/korvel-server");
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/deps/korvel", "korvel-server", false).value(), "/opt/korvel/korvel-server");
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/korvel", "korvel-server", true).value(), "/opt/korvel/korvel-server.exe");
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/korvel", "korvel-server.exe", true).value(), "/opt/korvel/korvel-server.exe");
    // A bare program name has no directory to look beside, so the answer is an error and not a
    // relative path.
    EXPECT_FALSE(webshell::sidecar_path("korvel", "korvel-server", false).ok());
}

// Turns shell text into runnable files and gathers what the child sends back.
class ScriptedChild : public testing::Test {
protected:
    // The process id keeps parallel test runs apart, the counter the scripts of one test. The
    // stream is a temporary that closes at the end of its statement; Linux refuses to execute a
    // file still open for writing.
    std::string script(const std::string& body) {
        std::string path = testing::TempDir() + "child-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++);
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Returns only once recv gives nothing more, so a child that never ends would keep the test
    // waiting here.
    static std::vector<CommandEvent> drain(webshell::EventReceiver& events) {
        std::vector<CommandEvent> all;
        while (auto e = events.recv()) all.push_back(std::move(*e));
        return all;
    }
    // Each test gets a new fixture object, so the count restarts and later tests in the same
    // process overwrite earlier scripts.
    int counter_ = 0;
};

TEST_F(ScriptedChild, LinesThenOneTerminationAfterAllOutput) {
    // printf leaves "last" without a line end, and the echo after it completes the line with the
    // variable's value, giving "lastset\n".
    webshell::Command command(script("printf 'one\\r\\ntwo\\nlast'; printf 'err\\n' >&2; echo \"$KORVEL_X\"; exit 3\n"));
    command.env("KORVEL_X", "set");
    auto spawned = command.spawn();
    ASSERT_TRUE(spawned.ok()) << spawned.error();
    auto all = drain(spawned->first);
    // The two streams are compared separately, since the order of events between two pipes is not
    // fixed.
    std::vector<std::string> out, err;
    for (const auto& e : all) {
        if (e.kind == CommandEvent::Kind::Stdout) out.push_back(e.bytes);
        if (e.kind == CommandEvent::Kind::Stderr) err.push_back(e.bytes);
    }
    EXPECT_EQ(out, (std::vector<std::string>{"one\r\n", "two\n", "lastset\n"}));
    EXPECT_EQ(err, std::vector<std::string>{"err\n"});
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().kind, CommandEvent::Kind::Terminated);
    EXPECT_EQ(all.back().code, 3);
    EXPECT_FALSE(all.back().signal.has_value());
}

TEST_F(ScriptedChild, KillEndsItAndKillingAgainIsHarmless) {
    auto spawned = webshell::Command(script("sleep 30\n")).spawn();
    ASSERT_TRUE(spawned.ok());
    EXPECT_TRUE(spawned->second.kill().ok());
    auto all = drain(spawned->first);
    // The script prints nothing, so the termination is the only event.
    ASSERT_EQ(all.size(), 1u);
    // Signal 9 is SIGKILL, which a process can neither catch nor ignore.
    EXPECT_EQ(all[0].signal, 9);
    // The termination has already been reported here, and kill still answers ok.
    EXPECT_TRUE(spawned->second.kill().ok());
}

TEST_F(ScriptedChild, AFloodIsHeldBackNotLost) {
    // 20,000 lines against a channel of one: the writer waits on its pipe.
    auto spawned = webshell::Command(script("i=0; while [ $i -lt 20000 ]; do echo line$i; i=$((i+1)); done\n")).spawn();
    ASSERT_TRUE(spawned.ok());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the pipe fill
    size_t lines = 0;
    bool in_order = true;
    while (auto e = spawned->first.recv()) {
        if (e->kind != CommandEvent::Kind::Stdout) continue;
        // Comparing each line with its expected number finds swapped or repeated lines that the
        // count alone would miss.
        in_order &= e->bytes == "line" + std::to_string(lines) + "\n";
        ++lines;
    }
    EXPECT_EQ(lines, 20000u);
    EXPECT_TRUE(in_order);
}

TEST_F(ScriptedChild, StartsWithDefaultSignalsNoneBlockedAndOnlyThreeStreams) {
    // What a child must not inherit: an ignored SIGPIPE, a blocked signal, a descriptor.
    struct sigaction ignore{}, before{};
    // An ignored signal stays ignored across exec, while a handler is reset to the default, so
    // ignoring is the setting that can leak.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);
    sigset_t block, old_mask;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &block, &old_mask);
    // Opened without O_CLOEXEC, so an ordinary exec would pass it on.
    int inherited = ::open("/dev/null", O_RDONLY);
    webshell::Command command(script(
        "while read -r name value; do case $name in SigIgn:|SigBlk:) echo \"$name $value\";; esac; done"
        " < /proc/$$/status\n"
        "if [ -e /proc/$$/fd/$KORVEL_FD ]; then echo inherited; else echo clean; fi\n"));
    command.env("KORVEL_FD", std::to_string(inherited));
    auto spawned = command.spawn();
    ::close(inherited);
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    ::sigaction(SIGPIPE, &before, nullptr);
    // Checked only after everything is restored: a failing ASSERT leaves the test at once and
    // would hand the changed signals to later tests.
    ASSERT_TRUE(spawned.ok()) << spawned.error();

    std::string out;
    for (const auto& e : drain(spawned->first))
        if (e.kind == CommandEvent::Kind::Stdout) out += e.bytes;
    auto signal_set = [&](std::string_view name) {
        auto at = out.find(name);
        // The masks are hexadecimal. A missing line counts as all ones, so it fails the checks
        // below instead of passing as zero.
        return at == std::string::npos ? ~0ull : std::stoull(out.substr(at + name.size()), nullptr, 16);
    };
    // The C library's posix_spawn keeps its own two signals (32 and 33) ignored; 1 to 31 are the standard ones.
    EXPECT_EQ(signal_set("SigIgn: ") & 0x7FFFFFFFull, 0u) << out;
    EXPECT_EQ(signal_set("SigBlk: "), 0u) << out;
    EXPECT_NE(out.find("\nclean\n"), std::string::npos) << out;
}

// A variable that already exists wins over the shell's value and is passed on, while one set for
// the shell alone is held back, unless the command asks for it through env.
TEST_F(ScriptedChild, VariablesSetForTheShellAloneAreKeptFromChildren) {
    ::setenv("KORVEL_USERS_OWN", "mine", 1);
    webshell::set_env_for_shell_only("KORVEL_USERS_OWN", "ours");
    webshell::set_env_for_shell_only("KORVEL_SHELLS_OWN", "ours");
    EXPECT_STREQ(::getenv("KORVEL_USERS_OWN"), "mine");
    EXPECT_STREQ(::getenv("KORVEL_SHELLS_OWN"), "ours");

    // The form ${NAME-unset} prints "unset" only for a variable that does not exist, so an empty
    // value would look different.
    webshell::Command plain(script("echo \"${KORVEL_USERS_OWN-unset} ${KORVEL_SHELLS_OWN-unset}\"\n"));
    webshell::Command asked(script("echo \"${KORVEL_SHELLS_OWN-unset}\"\n"));
    asked.env("KORVEL_SHELLS_OWN", "asked for");
    auto output = [&](const webshell::Command& command) {
        auto spawned = command.spawn();
        std::string out;
        // The error text stands in for the output, so a failed spawn shows its reason in the
        // comparison.
        if (!spawned.ok()) return spawned.error();
        for (const auto& e : drain(spawned->first))
            if (e.kind == CommandEvent::Kind::Stdout) out += e.bytes;
        return out;
    };
    EXPECT_EQ(output(plain), "mine unset\n");
    EXPECT_EQ(output(asked), "asked for\n");
    ::unsetenv("KORVEL_USERS_OWN");
    ::unsetenv("KORVEL_SHELLS_OWN");
}

TEST(ChildProcess, DescriptorsTheProcessHoldsAreKeptFromChildren) {
    int held = ::open("/dev/null", O_RDONLY);
    // Numbers 0 to 2 are the standard streams, which are exempt, so the test needs a higher one.
    ASSERT_GE(held, 3);
    // The flag must be clear beforehand, or the later check would prove nothing.
    ASSERT_EQ(::fcntl(held, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_TRUE(webshell::platform::keep_descriptors_from_children().ok());
    EXPECT_NE(::fcntl(held, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(::fcntl(0, F_GETFD) & FD_CLOEXEC, 0);  // the standard streams stay
    ::close(held);
}

// The failure comes from spawn itself, with the system's text, and not as a child that ends early.
TEST(ChildProcess, MissingProgramFailsToSpawn) {
    auto spawned = webshell::Command("/nonexistent/korvel-server").spawn();
    ASSERT_FALSE(spawned.ok());
    EXPECT_NE(spawned.error().find("No such file"), std::string::npos) << spawned.error();
}

}  // namespace
