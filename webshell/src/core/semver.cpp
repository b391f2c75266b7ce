/*
 * Reads, writes and orders semantic versions. parse cuts off the build part, then the pre-release,
 * and what remains must be exactly three numbers. The ordering builds on these checks: compare_pre
 * can rank numeric identifiers by length because parse accepts none with a leading zero.
 */
#include "webshell/semver.h"

#include <charconv>
#include <vector>

namespace webshell {
namespace {

bool is_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool is_identifier(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '-'))
            return false;
    return true;
}

// Empty pieces are kept, so "1..2" gives three parts and an empty text gives one empty part, which
// the callers' checks then refuse.
std::vector<std::string_view> split_dots(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = s.find('.', start);
        parts.push_back(s.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// "0" passes, "01" does not, and a number too large for 64 bits fails through ec.
bool parse_number(std::string_view s, std::uint64_t& out) {
    if (!is_digits(s) || (s.size() > 1 && s[0] == '0')) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// With the flag set "01" is refused but "01a" passes, as only all-digit parts count as numbers.
// Build metadata is checked without it, so "001" may stand there.
bool valid_dotted(std::string_view s, bool numeric_no_leading_zero) {
    for (auto part : split_dots(s)) {
        if (!is_identifier(part)) return false;
        if (numeric_no_leading_zero && is_digits(part) && part.size() > 1 && part[0] == '0')
            return false;
    }
    return true;
}

std::strong_ordering compare_pre(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return a.empty() <=> b.empty();  // a release ranks above its pre-releases
    auto pa = split_dots(a), pb = split_dots(b);
    for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
        bool na = is_digits(pa[i]), nb = is_digits(pb[i]);
        if (na && nb) {
            // Without leading zeros the longer number is the larger: 9 is below 10 by length, 10
            // below 12 by text. Nothing is converted, so nothing can overflow.
            if (pa[i].size() != pb[i].size()) return pa[i].size() <=> pb[i].size();
            if (auto c = pa[i].compare(pb[i]); c != 0) return c <=> 0;
        } else if (na != nb) {
            // A numeric part ranks below one with letters, so 1.0.0-1 comes before 1.0.0-alpha.
            return na ? std::strong_ordering::less : std::strong_ordering::greater;
        } else if (auto c = pa[i].compare(pb[i]); c != 0) {
            return c <=> 0;
        }
    }
    // All shared parts are equal, so the shorter list is lower: alpha comes before alpha.1.
    return pa.size() <=> pb.size();
}

}  // namespace

Result<SemVer> SemVer::parse(std::string_view text) {
    SemVer v;
    std::string_view core = text;
    // The plus is looked for first since build metadata may hold dashes: "1.0.0+a-b" has build
    // "a-b" and no pre-release.
    if (auto plus = core.find('+'); plus != std::string_view::npos) {
        v.build = std::string(core.substr(plus + 1));
        core = core.substr(0, plus);
        if (!valid_dotted(v.build, false)) return error("invalid build metadata in \"" + std::string(text) + "\"");
    }
    if (auto dash = core.find('-'); dash != std::string_view::npos) {
        v.pre = std::string(core.substr(dash + 1));
        core = core.substr(0, dash);
        if (!valid_dotted(v.pre, true)) return error("invalid pre-release in \"" + std::string(text) + "\"");
    }
    auto parts = split_dots(core);
    if (parts.size() != 3 || !parse_number(parts[0], v.major) || !parse_number(parts[1], v.minor) ||
        !parse_number(parts[2], v.patch))
        return error("\"" + std::string(text) + "\" is not a semantic version (major.minor.patch)");
    return v;
}

std::string SemVer::to_string() const {
    std::string s = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!pre.empty()) s += "-" + pre;
    if (!build.empty()) s += "+" + build;
    return s;
}

// Build metadata is left out, so 1.0.0+a and 1.0.0+b rank as equal.
std::strong_ordering operator<=>(const SemVer& a, const SemVer& b) {
    if (auto c = a.major <=> b.major; c != 0) return c;
    if (auto c = a.minor <=> b.minor; c != 0) return c;
    if (auto c = a.patch <=> b.patch; c != 0) return c;
    return compare_pre(a.pre, b.pre);
}

}  // namespace webshell
