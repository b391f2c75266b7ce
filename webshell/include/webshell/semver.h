#pragma once
// Semantic versions (major.minor.patch[-pre][+build]) and their precedence.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "webshell/result.h"

namespace webshell {

struct SemVer {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre;    // without the leading "-"; empty when none
    std::string build;  // without the leading "+"; ignored for precedence

    static Result<SemVer> parse(std::string_view text);
    std::string to_string() const;

    friend std::strong_ordering operator<=>(const SemVer& a, const SemVer& b);
    friend bool operator==(const SemVer& a, const SemVer& b) { return (a <=> b) == 0; }
};

}  // namespace webshell
