// The switch to the main window is once per process, so each case runs in a
// process of its own.
#include <gtest/gtest.h>

#include <thread>

#include "lib/reveal.h"
#include "shell_harness.h"

namespace {

using webshell::headless::window_calls;

size_t count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), what));
}

// Runs `check` in a fresh process; it passes when `check` returns true.
void expect_in_own_process(const std::function<bool()>& check) {
    EXPECT_EXIT({ std::_Exit(check() ? 0 : 1); }, testing::ExitedWithCode(0), "");
}

class Reveal : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Reveal, ThreeRacingTriggersSwitchOnce) {
    expect_in_own_process([] {
        std::vector<std::string> splash, main;
        korvel::testing::run_headless(1, [&](webshell::AppHandle& app) {
            std::vector<std::thread> racers;
            for (int i = 0; i < 3; ++i) racers.emplace_back([app] { korvel::reveal_main_window(app); });
            for (auto& t : racers) t.join();
            korvel::reveal_main_window(app);  // a late trigger changes nothing
            splash = window_calls(app, "splash");
            main = window_calls(app, "main");
        });
        return count(splash, "close") == 1 && count(main, "show") == 1 && count(main, "set_focus") == 1 &&
               main.back() == "set_focus";
    });
}

TEST_F(Reveal, SplashDoneTwiceAnswersNullAndSwitchesOnce) {
    expect_in_own_process([] {
        bool answers_null = true;
        std::vector<std::string> main;
        korvel::testing::run_headless(1, [&](webshell::AppHandle& app) {
            for (const char* from : {"splash", "main"}) {
                auto answer = webshell::headless::invoke(app, from, "splash_done").get();
                answers_null &= answer.ok && answer.payload.is_null();
            }
            main = window_calls(app, "main");
        });
        return answers_null && count(main, "show") == 1;
    });
}

}  // namespace
