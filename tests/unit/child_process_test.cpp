#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "webshell/child_process.h"

namespace {

using webshell::CommandEvent;

TEST(TakeLine, CutsAfterLfElseCr) {
    struct Case {
        std::string buffer;
        std::optional<std::string> line;
        std::string rest;
    } cases[] = {
        {"a\nb", "a\n", "b"},
        {"a\r\nb", "a\r\n", "b"},
        {"a\rb", "a\r", "b"},
        {"a\rb\nc", "a\rb\n", "c"},  // a line feed in the data wins over an earlier CR
        {"abc", std::nullopt, "abc"},
        {"", std::nullopt, ""},
    };
    for (auto c : cases) {
        auto line = webshell::take_line(c.buffer);
        EXPECT_EQ(line, c.line) << c.rest;
        EXPECT_EQ(c.buffer, c.rest);
    }
}

TEST(SidecarPath, BesideTheExecutable) {
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/korvel", "korvel-server", false).value(), "/opt/korvel/korvel-server");
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/deps/korvel", "korvel-server", false).value(), "/opt/korvel/korvel-server");
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/korvel", "korvel-server", true).value(), "/opt/korvel/korvel-server.exe");
    EXPECT_EQ(webshell::sidecar_path("/opt/korvel/korvel", "korvel-server.exe", true).value(), "/opt/korvel/korvel-server.exe");
    EXPECT_FALSE(webshell::sidecar_path("korvel", "korvel-server", false).ok());
}

class ScriptedChild : public testing::Test {
protected:
    std::string script(const std::string& body) {
        std::string path = testing::TempDir() + "child-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++);
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ::chmod(path.c_str(), 0755);
        return path;
    }
    static std::vector<CommandEvent> drain(webshell::EventReceiver& events) {
        std::vector<CommandEvent> all;
        while (auto e = events.recv()) all.push_back(std::move(*e));
        return all;
    }
    int counter_ = 0;
};

TEST_F(ScriptedChild, LinesThenOneTerminationAfterAllOutput) {
    webshell::Command command(script("printf 'one\\r\\ntwo\\nlast'; printf 'err\\n' >&2; echo \"$KORVEL_X\"; exit 3\n"));
    command.env("KORVEL_X", "set");
    auto spawned = command.spawn();
    ASSERT_TRUE(spawned.ok()) << spawned.error();
    auto all = drain(spawned->first);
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
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].signal, 9);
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
        in_order &= e->bytes == "line" + std::to_string(lines) + "\n";
        ++lines;
    }
    EXPECT_EQ(lines, 20000u);
    EXPECT_TRUE(in_order);
}

TEST(ChildProcess, MissingProgramFailsToSpawn) {
    auto spawned = webshell::Command("/nonexistent/korvel-server").spawn();
    ASSERT_FALSE(spawned.ok());
    EXPECT_NE(spawned.error().find("No such file"), std::string::npos) << spawned.error();
}

}  // namespace
