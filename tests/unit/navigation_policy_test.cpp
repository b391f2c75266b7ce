/*
 * Checks three decisions made from an address alone: what a top-level navigation leads to, whether
 * a navigation may start at all, and what origin a page has. The first two also take the app's own
 * origin. The start check is the looser one and lets through addresses that the top-level check
 * then refuses.
 */
#include <gtest/gtest.h>

#include "core/navigation_policy.h"

namespace {

using webshell::TopLevelNavigation;

TEST(NavigationPolicy, AppPagesLoadWebAddressesGoToTheBrowser) {
    const char* app = "korvel://localhost";
    struct Case {
        const char* uri;
        TopLevelNavigation expected;
    } cases[] = {
        {"korvel://localhost/index.html", TopLevelNavigation::Load},
        {"korvel://localhost/", TopLevelNavigation::Load},
        {"korvel://localhost.evil/", TopLevelNavigation::Refuse},
        {"korvel://localhost:8080/", TopLevelNavigation::Refuse},
        {"http://127.0.0.1:5173/", TopLevelNavigation::OpenInBrowser},
        {"https://example.com/a?b", TopLevelNavigation::OpenInBrowser},
        {"data:text/html,<p>x", TopLevelNavigation::Refuse},
        {"file:///etc/passwd", TopLevelNavigation::Refuse},
        {"about:blank", TopLevelNavigation::Refuse},
        {"javascript:alert(1)", TopLevelNavigation::Refuse},
        {"", TopLevelNavigation::Refuse},
    };
    for (const auto& c : cases) EXPECT_EQ(webshell::top_level_navigation(c.uri, app), c.expected) << c.uri;
}

// The scheme decides here, whatever its letter case, and a host other than the app's may still
// start. "korvel-other" is a different scheme despite the shared beginning, and "1http" is none,
// since a scheme starts with a letter. Of the about: addresses only the exact "about:srcdoc"
// passes.
TEST(NavigationPolicy, OnlyNavigationsThatComeBackWithAnAnswerStart) {
    const char* app = "korvel://localhost";
    struct Case {
        const char* uri;
        bool starts;
    } cases[] = {
        {"korvel://localhost/index.html", true},
        {"korvel://elsewhere/", true},  // its answer is the one refused in the top frame
        {"KORVEL://localhost/", true},
        {"http://127.0.0.1:5173/api/raw/a.html?visualization=1", true},
        {"https://example.com/", true},
        {"data:text/html,<p>x", true},
        {"blob:korvel://localhost/0b6f5d1e-7d1c-4b8e-9d55-2f0c4b9e3a11", true},
        {"about:srcdoc", true},
        {"about:blank", false},
        {"about:blank#top", false},
        {"ABOUT:BLANK", false},
        {"about:srcdoc#x", false},
        {"about:korvel", false},
        {"file:///etc/passwd", false},
        {"mailto:a@example.com", false},
        {"korvel-other://localhost/", false},
        {"javascript:alert(1)", false},
        {"1http://example.com/", false},
        {":blank", false},
        {"index.html", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(webshell::navigation_may_start(c.uri, app), c.starts) << c.uri;
}

// The path is dropped and the port kept, so two local servers on different ports have different
// origins. Text without an address gives an empty string.
TEST(NavigationPolicy, PageOriginKeepsAPortAndIsEmptyForNoAddress) {
    EXPECT_EQ(webshell::page_origin("http://127.0.0.1:5173/x"), "http://127.0.0.1:5173");
    EXPECT_EQ(webshell::page_origin("korvel://localhost/index.html"), "korvel://localhost");
    EXPECT_EQ(webshell::page_origin("not an address"), "");
}

}  // namespace
