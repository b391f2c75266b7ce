/*
 * Run a webshell application on the headless backend from start to exit and check the events,
 * window calls, errors and exit code it produces. Each test gives a Builder a setup hook, builds
 * the app from a fresh context and calls run_until_exit, which invokes the hook and the event
 * callback. Both write into locals captured by reference, which are compared once the loop has
 * ended. A hook has to end the run itself, through app.exit, by closing the windows or by
 * returning an error; otherwise the test would hang.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app_context.h"
#include "lib/setup_app.h"
#include "webshell/app.h"
#include "webshell/headless.h"

namespace {

using webshell::AppHandle;
using webshell::RunEvent;

// The asset table is empty because these tests look at windows and events, not at page content.
// Moving the result first lets the context be taken out of it instead of copied.
webshell::Context test_context() {
    auto c = korvel::build_app_context(webshell::EmbeddedAssetTable{});
    return std::move(c).value();
}

// The hook and the event callback append to this one log, so it shows their order relative to each
// other.
struct Recorded {
    std::vector<std::string> log;
};

TEST(AppLifecycle, WindowsExistInListOrderBeforeTheSetupHook) {
    Recorded rec;
    webshell::Builder builder;
    builder.backend(webshell::BackendKind::Headless).setup([&](AppHandle& app) -> webshell::Result<void> {
        for (const auto& w : app.windows()) rec.log.push_back("window " + w.label());
        rec.log.push_back("setup");
        // The windows are still open, so this call is what ends the loop. The 7 comes back twice:
        // in the Exit event and as the return value of run_until_exit.
        app.exit(7);
        return {};
    });
    auto app = builder.build(test_context());
    ASSERT_TRUE(app.ok()) << app.error();
    int code = app->run_until_exit([&](AppHandle&, const RunEvent& e) {
        if (e.kind == RunEvent::Kind::Ready) rec.log.push_back("ready");
        if (e.kind == RunEvent::Kind::ExitRequested) rec.log.push_back("exit requested");
        // A missing code is logged as "exit -1", which fails the comparison below with a readable
        // entry.
        if (e.kind == RunEvent::Kind::Exit) rec.log.push_back("exit " + std::to_string(e.code.value_or(-1)));
    });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ready", "window main", "window splash", "setup",
                                                 "exit requested", "exit 7"}));
}

TEST(AppLifecycle, WindowsAreCreatedWithTheirVisibility) {
    webshell::Builder builder;
    std::vector<std::string> main_calls, splash_calls;
    builder.backend(webshell::BackendKind::Headless).setup([&](AppHandle& app) -> webshell::Result<void> {
        // Read before anything else touches the windows, so each list holds only its creation
        // entry.
        main_calls = webshell::headless::window_calls(app, "main");
        splash_calls = webshell::headless::window_calls(app, "splash");
        app.exit(0);
        return {};
    });
    auto app = builder.build(test_context());
    ASSERT_TRUE(app.ok());
    // The events do not matter here, but the run does: the setup hook is called inside
    // run_until_exit, not by build.
    app->run_until_exit([](AppHandle&, const RunEvent&) {});
    EXPECT_EQ(main_calls, std::vector<std::string>{"created index.html hidden"});
    EXPECT_EQ(splash_calls, std::vector<std::string>{"created splash.html visible"});
}

TEST(AppLifecycle, ClosingTheLastWindowEndsTheLoop) {
    webshell::Builder builder;
    builder.backend(webshell::BackendKind::Headless).setup([](AppHandle& app) -> webshell::Result<void> {
        // Close from another thread: the operations hop to the loop's thread.
        std::thread([app] {
            // The handle is captured by value because the detached thread may still be running
            // after the hook has returned and its reference parameter is gone.
            for (const auto& w : app.windows()) (void)w.close();
        }).detach();
        return {};
    });
    auto app = builder.build(test_context());
    ASSERT_TRUE(app.ok());
    std::vector<RunEvent::Kind> kinds;
    int code = app->run_until_exit([&](AppHandle&, const RunEvent& e) { kinds.push_back(e.kind); });
    // Nothing calls exit in this test, so 0 is the code of a run that ends for lack of windows.
    EXPECT_EQ(code, 0);
    // The whole list is compared, so closing two windows must still give a single exit request.
    EXPECT_EQ(kinds, (std::vector<RunEvent::Kind>{RunEvent::Kind::Ready, RunEvent::Kind::ExitRequested,
                                                  RunEvent::Kind::Exit}));
}

TEST(AppLifecycle, AClosedWindowAnswersEveryOperationWithAnError) {
    webshell::Builder builder;
    std::vector<std::string> errors, calls_after;
    builder.backend(webshell::BackendKind::Headless).setup([&](AppHandle& app) -> webshell::Result<void> {
        auto splash = app.get_window("splash");
        if (!splash || !splash->close()) return webshell::error("splash did not close");
        // Taken after the close, so whatever the close itself recorded is not counted as a later
        // call.
        auto calls_at_close = webshell::headless::window_calls(app, "splash");
        auto note = [&](const std::string& what) { errors.push_back(what); };
        // Only failures are noted. Four equal entries at the end therefore mean that all four
        // operations failed, the second close included.
        if (auto r = splash->show(); !r) note(r.error());
        if (auto r = splash->is_visible(); !r) note(r.error());
        if (auto r = splash->close(); !r) note(r.error());
        if (auto r = splash->set_platform_attribute(webshell::WindowAttribute::BorderColor, 0); !r) note(r.error());
        auto calls = webshell::headless::window_calls(app, "splash");
        // The call list only grows, so skipping the length it had at the close leaves the later
        // calls. With 2 calls at the close and 2 now, the range is empty.
        calls_after.assign(calls.begin() + static_cast<std::ptrdiff_t>(calls_at_close.size()), calls.end());
        app.exit(0);
        return {};
    });
    auto app = builder.build(test_context());
    ASSERT_TRUE(app.ok());
    app->run_until_exit([](AppHandle&, const RunEvent&) {});
    EXPECT_EQ(errors, std::vector<std::string>(4, "window \"splash\" is closed"));
    EXPECT_TRUE(calls_after.empty());
}

TEST(AppLifecycle, SetupStylesBothWindows) {
    webshell::Builder builder;
    std::vector<std::string> main_calls, splash_calls;
    builder.backend(webshell::BackendKind::Headless).setup([&](AppHandle& app) -> webshell::Result<void> {
        korvel::style_windows(app);
        main_calls = webshell::headless::window_calls(app, "main");
        splash_calls = webshell::headless::window_calls(app, "splash");
        app.exit(0);
        return {};
    });
    auto app = builder.build(test_context());
    ASSERT_TRUE(app.ok());
    app->run_until_exit([](AppHandle&, const RunEvent&) {});
    // The comparison is exact: creation first, then the three styling calls in this order, with
    // nothing added or repeated.
    EXPECT_EQ(splash_calls, (std::vector<std::string>{"created splash.html visible",
                                                      "set_background_color 0,0,0,0",
                                                      "set_webview_background_color 0,0,0,0",
                                                      "set_platform_attribute 33"}));
    // On Linux the main window keeps its system frame: the page draws no title bar here.
    EXPECT_EQ(main_calls, (std::vector<std::string>{"created index.html hidden",
                                                    "set_background_color 250,250,247,255",
                                                    "set_webview_background_color 250,250,247,255",
                                                    "set_platform_attribute 34"}));
}

TEST(AppLifecycleDeathTest, FailingSetupHookStopsWithCode101) {
    // The threadsafe style runs the test binary again for the child process instead of continuing
    // from a plain fork, so threads started by other tests in this process cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            webshell::Builder builder;
            builder.backend(webshell::BackendKind::Headless).setup([](AppHandle&) -> webshell::Result<void> {
                // The hook's message has to reach standard error, since EXPECT_EXIT matches its
                // pattern there. Returning normally from run_until_exit would fail the test too.
                return webshell::error("启动 sidecar 失败: No such file or directory");
            });
            auto app = builder.build(test_context());
            app->run_until_exit([](AppHandle&, const RunEvent&) {});
        },
        testing::ExitedWithCode(101), "启动 sidecar 失败: No such file or directory");
}

}  // namespace
