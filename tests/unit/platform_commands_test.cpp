// Platform commands as the pages call them, through the access check, on the
// headless backend.
#include <gtest/gtest.h>

#include "shell_harness.h"

namespace {

using webshell::headless::app_calls;
using webshell::headless::invoke;
using webshell::headless::window_calls;

// Compares whole entries, so an entry that carries an argument must be given with it, as in
// "save_dialog /tmp/a.png".
bool has(const std::vector<std::string>& calls, const std::string& what) {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
}

// The second argument of invoke names the window the command comes from. No command here names a
// target, so the effect has to follow the caller.
TEST(PlatformCommands, WindowCommandsActOnTheCallingWindow) {
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        EXPECT_TRUE(invoke(app, "main", "plugin:window|minimize").get().ok);
        EXPECT_TRUE(invoke(app, "main", "plugin:window|toggle_maximize").get().ok);
        // Relies on the toggle just before it: the window has been toggled once, so the answer
        // must be true.
        auto maximized = invoke(app, "main", "plugin:window|is_maximized").get();
        EXPECT_EQ(maximized.payload, true);
        EXPECT_TRUE(has(window_calls(app, "main"), "minimize"));
        // Each window has its own list of calls, which shows that minimizing "main" left "splash"
        // alone.
        EXPECT_FALSE(has(window_calls(app, "splash"), "minimize"));

        auto all = invoke(app, "splash", "plugin:window|get_all_windows").get();
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces. The order of the labels is compared too.
        EXPECT_EQ(all.payload, (nlohmann::json{"main", "splash"}));
        // Granted but not built: a clear answer, never a pretended success.
        auto title = invoke(app, "main", "plugin:window|title").get();
        EXPECT_FALSE(title.ok);
        EXPECT_EQ(title.payload, "plugin:window|title is not implemented in this shell");
    });
}

// The refused cases vary the command, the calling window or the page's origin. "main" may minimize
// itself, yet the same command fails from "other" or from a foreign origin. A plugin that does not
// exist gets the same refusal as a forbidden command, so the answer does not tell the two apart.
TEST(PlatformCommands, AccessCheckDecidesFirst) {
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        struct Case {
            const char* window;
            const char* cmd;
            const char* origin;
            bool ok;
        } cases[] = {
            {"main", "plugin:window|set_title", "korvel://localhost", false},
            {"other", "plugin:window|minimize", "korvel://localhost", false},
            {"main", "plugin:shell|spawn", "korvel://localhost", false},
            {"main", "plugin:nosuch|thing", "korvel://localhost", false},
            {"main", "get_api_port", "https://example.com", false},
            {"main", "plugin:window|minimize", "https://example.com", false},
            {"splash", "get_api_port", "korvel://localhost", true},
        };
        for (const auto& c : cases) {
            // The arguments are an empty object in every case. The refusals must still carry the
            // access text and not a complaint about arguments, which shows that the check comes
            // first.
            auto answer = invoke(app, c.window, c.cmd, nlohmann::json::object(), c.origin).get();
            EXPECT_EQ(answer.ok, c.ok) << c.cmd << " from " << c.window << " at " << c.origin;
            if (!c.ok) {
                EXPECT_EQ(answer.payload, std::string("Command ") + c.cmd + " not allowed by ACL");
            }
        }
        EXPECT_FALSE(has(window_calls(app, "main"), "set_title Korvel"));
    });
}

TEST(PlatformCommands, ShellOpensOnlyWebAndMailAddresses) {
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        // The scheme is accepted in either letter case. The refused list below includes a bare
        // path and an empty string, which have no scheme at all.
        for (const char* address : {"https://example.com/a?b=1", "HTTP://example.com", "mailto:li@example.com"})
            EXPECT_TRUE(invoke(app, "main", "plugin:shell|open", {{"path", address}}).get().ok) << address;
        for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", ""}) {
            auto answer = invoke(app, "main", "plugin:shell|open", {{"path", address}}).get();
            EXPECT_FALSE(answer.ok) << address;
        }
        auto calls = app_calls(app);
        // Three is the number of accepted addresses above. A refused address that was opened all
        // the same would raise the count, even though its answer said no. Entries are matched by
        // prefix because they go on after the call's name.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("open_uri"); }), 3);
        // execute is granted, but no program scope exists.
        EXPECT_FALSE(invoke(app, "main", "plugin:shell|execute", {{"program", "sh"}}).get().ok);
    });
}

TEST(PlatformCommands, DialogsAnswerPathsOrNull) {
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        // The dialog's outcome has to be set before the command that opens it, as there is no user
        // to choose. Each command in this test gets its own.
        webshell::headless::script_dialog(app, std::vector<std::string>{"/home/li/work"});
        auto folder = invoke(app, "main", "plugin:dialog|open", {{"options", {{"directory", true}, {"multiple", false}}}}).get();
        // Without multiple selection the answer is the bare path, not a list of one. With it, as
        // further down, the answer is an array.
        EXPECT_EQ(folder.payload, "/home/li/work");

        webshell::headless::script_dialog(app, std::nullopt);
        auto cancelled = invoke(app, "main", "plugin:dialog|save", {{"options", {{"defaultPath", "/tmp/a.png"}}}}).get();
        // Cancelling is a success with a null payload, so a page can tell it from a command that
        // failed.
        EXPECT_TRUE(cancelled.ok);
        EXPECT_TRUE(cancelled.payload.is_null());

        webshell::headless::script_dialog(app, std::vector<std::string>{"/a", "/b"});
        auto many = invoke(app, "main", "plugin:dialog|open", {{"options", {{"multiple", true}}}}).get();
        EXPECT_EQ(many.payload, (nlohmann::json{"/a", "/b"}));
        EXPECT_TRUE(has(app_calls(app), "open_dialog directory"));
        EXPECT_TRUE(has(app_calls(app), "save_dialog /tmp/a.png"));
    });
}

// Follows one event from registration to removal. "main" listens with a handler text that names
// channel 7, "splash" emits, and the event arrives in "main" as a script that calls that channel
// with the payload.
TEST(PlatformCommands, EventsReachListenersThroughTheirChannel) {
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        auto id = invoke(app, "main", "plugin:event|listen",
                         {{"event", "korvel://resize"}, {"target", "main"}, {"handler", "__CHANNEL__:7"}})
                      .get();
        // The test has to stop here on failure, because the payload is the listener's id and is
        // needed to unlisten.
        ASSERT_TRUE(id.ok);
        EXPECT_TRUE(invoke(app, "splash", "plugin:event|emit_to",
                           {{"event", "korvel://resize"}, {"target", "main"}, {"payload", {{"width", 900}}}})
                        .get()
                        .ok);
        // Same event name, other target. The count of one script below shows that it did not reach
        // the listener in "main".
        invoke(app, "splash", "plugin:event|emit_to", {{"event", "korvel://resize"}, {"target", "splash"}}).get();
        auto scripts = webshell::headless::page_scripts(app, "main");
        ASSERT_EQ(scripts.size(), 1u);
        EXPECT_NE(scripts[0].find(".channel(7,0,"), std::string::npos) << scripts[0];
        EXPECT_NE(scripts[0].find("\"width\":900"), std::string::npos);

        // Removal takes the event name together with the id that listen returned.
        EXPECT_TRUE(invoke(app, "main", "plugin:event|unlisten", {{"event", "korvel://resize"}, {"eventId", id.payload}}).get().ok);
        invoke(app, "splash", "plugin:event|emit", {{"event", "korvel://resize"}}).get();
        // The list of scripts keeps its earlier entry, so one still means that nothing was added
        // after the listener was removed.
        EXPECT_EQ(webshell::headless::page_scripts(app, "main").size(), 1u);
    });
}

// The steps build on each other: the first creates "ig-preview-1", and the later ones use that
// window or try to take its label again.
TEST(PlatformCommands, PreviewWindowsOpenOnAppPagesOnly) {
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        // The address is a path within the app. An absolute web address is refused further down,
        // under a label that is still free, so the address is what differs there.
        auto opened = invoke(app, "main", "plugin:webview|create_webview_window",
                             {{"options", {{"label", "ig-preview-1"}, {"url", "/?igPreview=abc"}, {"width", 900}}}})
                          .get();
        EXPECT_TRUE(opened.ok) << opened.payload;
        EXPECT_TRUE(app.get_window("ig-preview-1").has_value());
        // Shows that the access check grants the new window commands of its own under its label.
        EXPECT_TRUE(invoke(app, "ig-preview-1", "plugin:window|set_focus").get().ok);
        EXPECT_FALSE(invoke(app, "main", "plugin:webview|create_webview_window",
                            {{"options", {{"label", "ig-preview-1"}, {"url", "/"}}}})
                         .get()
                         .ok);  // the label is taken
        EXPECT_FALSE(invoke(app, "main", "plugin:webview|create_webview_window",
                            {{"options", {{"label", "ig-preview-2"}, {"url", "https://example.com"}}}})
                         .get()
                         .ok);
        // Zero is refused as a zoom factor, while an ordinary one such as 1.25 is accepted.
        EXPECT_FALSE(invoke(app, "main", "plugin:webview|set_webview_zoom", {{"value", 0}}).get().ok);
        EXPECT_TRUE(invoke(app, "main", "plugin:webview|set_webview_zoom", {{"value", 1.25}}).get().ok);
    });
}

}  // namespace

namespace {

// The three facts are compared as literal texts, so changing the app's version, name or identifier
// means changing the expected value here as well. Both windows are used as callers, which shows
// that the facts are not reserved for "main".
TEST(PlatformCommands, AppFactsComeFromTheContext) {
    korvel::testing::run_headless(1, [](webshell::AppHandle& app) {
        EXPECT_EQ(invoke(app, "main", "plugin:app|version").get().payload, "0.2.59");
        EXPECT_EQ(invoke(app, "main", "plugin:app|name").get().payload, "Korvel");
        EXPECT_EQ(invoke(app, "splash", "plugin:app|identifier").get().payload, "com.korvel.app");
    });
}

}  // namespace
