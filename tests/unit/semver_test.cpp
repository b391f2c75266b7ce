/*
 * Checks which version texts parse and how parsed versions are ordered, which decides whether a
 * release counts as newer.
 */
#include <gtest/gtest.h>

#include "webshell/semver.h"

using webshell::SemVer;

TEST(SemVer, ParsesValidAndRejectsInvalid) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"0.2.59", true},       {"1.0.0-alpha.1", true}, {"1.0.0+build.5", true},
        {"1.0.0-rc.1+b", true}, {"0.2", false},          {"01.2.3", false},
        {"1.2.3.4", false},     {"v1.2.3", false},       {"1.2.3-", false},
        {"1.2.3-01", false},    {"", false},             {"1.2.x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SemVer::parse(c.text).ok(), c.ok) << c.text;
}

// Comparing neighbours is enough for an ascending list. Numeric parts compare as numbers, so
// beta.2 comes before beta.11, and a release follows its own pre-releases.
TEST(SemVer, Precedence) {
    const char* ascending[] = {"0.2.59",      "0.2.60",      "0.3.0",       "1.0.0-alpha",
                               "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta.2", "1.0.0-beta.11",
                               "1.0.0-rc.1",  "1.0.0"};
    for (size_t i = 0; i + 1 < std::size(ascending); ++i)
        EXPECT_LT(SemVer::parse(ascending[i]).value(), SemVer::parse(ascending[i + 1]).value())
            << ascending[i] << " < " << ascending[i + 1];
    // Build metadata has no weight in the comparison.
    EXPECT_EQ(SemVer::parse("1.0.0+a").value(), SemVer::parse("1.0.0+b").value());
}

namespace webshell {
// GoogleTest finds this printer by argument-dependent lookup, so it must be in SemVer's namespace.
void PrintTo(const SemVer& v, std::ostream* os) { *os << v.to_string(); }
}  // namespace webshell
