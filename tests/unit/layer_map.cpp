/*
 * Finds includes that cross a forbidden boundary, working from file paths and single lines of text
 * without running a preprocessor. tree_breaches walks the scanned folders and hands each source
 * file to breaches, which picks out the include lines. resolve then turns each target into a place
 * and, for files of the tree, a path, and broken_rule compares that with the place of the
 * including file. An empty rule means the include is allowed. The functions share only constant
 * tables and the Tree passed in, whose root must be the folder all paths are relative to.
 */
#include "layer_map.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace layer_map {
namespace {

namespace fs = std::filesystem;

// Tried in this order and the first hit wins, so a header name present under two roots counts as
// belonging to the earlier one.
constexpr std::string_view kSourceRoots[] = {"src", "context", "webshell/include", "webshell/src",
                                             "converter/include", "converter/src"};
constexpr std::string_view kScannedTrees[] = {"src", "context", "webshell", "converter"};
// Compared with the end of the whole file name. Templates need their own entry, because a name
// such as "x.h.in" ends with none of the others.
constexpr std::string_view kSourceEndings[] = {".h", ".hpp", ".cpp", ".cc", ".c", ".h.in"};

// Consulted only for angled includes that no source root holds. A standard header missing from
// this list falls through to System, which src/, context/ and several other places may not
// include, so a newly used one has to be added here.
constexpr std::string_view kStandardHeaders[] = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno",
    "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt",
    "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg",
    "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque",
    "exception", "execution", "expected", "filesystem", "format", "forward_list", "fstream", "functional",
    "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "latch",
    "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new", "numbers", "numeric",
    "optional", "ostream", "queue", "random", "ranges", "ratio", "regex", "scoped_allocator", "semaphore",
    "set", "shared_mutex", "source_location", "span", "sstream", "stack", "stdexcept", "stop_token",
    "streambuf", "string", "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits",
    "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector",
    "version", "assert.h", "errno.h", "limits.h", "math.h", "stdarg.h", "stddef.h", "stdint.h", "stdio.h",
    "stdlib.h", "string.h", "time.h",
};

// This exception and the next are compared with Target::path as whole strings. Moving or renaming
// either header means changing its constant too, or its permitted includes turn into breaches.
constexpr std::string_view kBackendsSeeCoreThrough = "webshell/src/core/backend.h";
constexpr std::string_view kFontsSeeUnicodeThrough = "converter/src/pdf/unicode_compatibility.h";

// Matches whole folder names: "src/a.cpp" is in "src", but "srcs/a.cpp" and "src" itself are not.
// The size test keeps the index in range.
bool starts_with_folder(std::string_view path, std::string_view folder) {
    return path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/';
}

// The path stays empty for libraries, generated and system headers. Rules that look at the path
// therefore test the place first.
struct Target {
    Place place;
    std::string path;  // from the root, for files of the tree
};

// generic_string gives forward slashes on Windows too, which the folder tests and the path
// constants rely on.
std::string from_root(const Tree& tree, const fs::path& file) {
    return fs::relative(file, tree.root).generic_string();
}

// Looks in the tree first, then among the standard names, the JSON library and the generated
// folders. For "core/backend.h" in webshell/src/core/a.cpp, the file's own folder gives
// webshell/src/core/core/backend.h, which is no file; the search goes on through the roots to
// webshell/src and ends at WebshellCore.
Target resolve(const Tree& tree, std::string_view relative_path, std::string_view target, bool angled) {
    std::vector<fs::path> candidates;
    if (!angled) candidates.push_back(tree.root / fs::path(relative_path).parent_path() / target);
    // Angled includes search these roots as well, so writing a tree header in angle brackets does
    // not exempt it from the rules.
    for (auto root : kSourceRoots) candidates.push_back(tree.root / root / target);
    for (const auto& candidate : candidates)
        if (fs::is_regular_file(candidate)) {
            // The canonical path has its ".." parts resolved, so a header reached through "../" is
            // placed by the folder it lies in and not by how the include spells it.
            std::string path = from_root(tree, fs::weakly_canonical(candidate));
            return {place_of_file(path), path};
        }
    if (angled && std::ranges::find(kStandardHeaders, target) != std::end(kStandardHeaders))
        return {Place::StandardLibrary, {}};
    if (target == "nlohmann/json.hpp") return {Place::JsonLibrary, {}};
    for (const auto& dir : tree.generated_dirs)
        if (fs::is_regular_file(dir / target)) return {Place::Generated, {}};
    // Whatever was found nowhere counts as a system header. A misspelled or deleted tree header
    // ends here as well, with no error of its own.
    return {Place::System, {}};
}

bool one_of(Place place, std::initializer_list<Place> places) {
    return std::ranges::find(places, place) != places.end();
}

// The reader family of a converter file: "pdf" for converter/src/pdf/..., empty elsewhere.
std::string_view converter_family(std::string_view path) {
    constexpr std::string_view prefix = "converter/src/";
    if (!path.starts_with(prefix)) return {};
    // For "converter/src/pdf/fonts/cff.h" this leaves "pdf/fonts/cff.h", and the part before the
    // first slash is the family, "pdf". A file directly in converter/src has no slash left and
    // gives an empty family.
    path.remove_prefix(prefix.size());
    auto slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// The rule an include from the file at `from_path` to `to` breaks; empty when it keeps them all.
std::string_view broken_rule(std::string_view from_path, const Target& to) {
    using enum Place;
    // Places without a case, such as the plugins and the converter's root, may include anything.
    // Some cases list what is allowed and refuse the rest; others name only what is forbidden, so
    // a new Place is refused by the first kind and accepted by the second.
    switch (place_of_file(from_path)) {
        case WebshellPublic:
            if (!one_of(to.place, {WebshellPublic, StandardLibrary, JsonLibrary}))
                return "webshell/include is the public face of webshell: it sees only itself, the standard "
                       "library and nlohmann/json";
            break;
        case WebshellCore:
            if (to.place == WebshellPlugins)
                return "webshell's core never includes the plugins: the plugin list is handed to it";
            break;
        case WebshellBackends:
            if (to.place == WebshellCore && to.path != kBackendsSeeCoreThrough)
                return "backends see webshell's core only through core/backend.h";
            break;
        case Context:
            if (!one_of(to.place, {Context, WebshellPublic, StandardLibrary, JsonLibrary, Generated}))
                return "context/ sees only webshell/include, the standard library and its own and generated "
                       "files";
            break;
        case Shell:
            if (!one_of(to.place, {Shell, Context, WebshellPublic, StandardLibrary, JsonLibrary, Generated}))
                return "src/ sees only context/, webshell/include and the standard library: no "
                       "operating-system header";
            break;
        case ConverterCrypto:
            if (!one_of(to.place, {ConverterCrypto, StandardLibrary}))
                return "the converter's crypto sees only itself and the standard library";
            break;
        case ConverterContainers:
            if (!one_of(to.place, {ConverterRoot, ConverterContainers, StandardLibrary}))
                return "the converter's containers see only the converter's root and themselves";
            break;
        case ConverterText:
            if (!one_of(to.place, {ConverterRoot, ConverterContainers, ConverterText, StandardLibrary}))
                return "the converter's text helpers see only the root, the containers and themselves";
            break;
        case ConverterReader:
            if (to.place == ConverterReader && converter_family(to.path) != converter_family(from_path))
                return "a converter reader family never includes another: what two share belongs in text/";
            // Reached only when both files share a family. Just reader targets are tested here, so
            // pdf/fonts may still include containers, text and crypto headers.
            if (starts_with_folder(from_path, "converter/src/pdf/fonts") && to.place == ConverterReader &&
                !starts_with_folder(to.path, "converter/src/pdf/fonts") && to.path != kFontsSeeUnicodeThrough)
                return "pdf/fonts reads font programs, bytes in and tables out: of the PDF reader it sees only "
                       "pdf/unicode_compatibility.h";
            break;
        default:
            break;
    }
    return {};
}

constexpr std::string_view kNoPlatformBranch =
    "src/ has no operating-system branches: what differs by platform lives behind webshell functions";

// A file that cannot be opened yields an empty text, and so no breaches.
std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool is_source(const fs::path& file) {
    std::string name = file.filename().string();
    return std::ranges::any_of(kSourceEndings, [&](std::string_view ending) { return name.ends_with(ending); });
}

}  // namespace

// The order matters: the specific webshell and converter folders must be tested before the plain
// "webshell" and "converter" that catch the rest. A path under none of them is System.
Place place_of_file(std::string_view path) {
    if (starts_with_folder(path, "src")) return Place::Shell;
    if (starts_with_folder(path, "context")) return Place::Context;
    if (starts_with_folder(path, "webshell/include")) return Place::WebshellPublic;
    if (starts_with_folder(path, "webshell/src/core")) return Place::WebshellCore;
    if (starts_with_folder(path, "webshell/src/plugins")) return Place::WebshellPlugins;
    if (starts_with_folder(path, "webshell/src/backends")) return Place::WebshellBackends;
    if (starts_with_folder(path, "webshell")) return Place::WebshellOther;
    if (starts_with_folder(path, "converter/src/crypto")) return Place::ConverterCrypto;
    if (starts_with_folder(path, "converter/src/containers")) return Place::ConverterContainers;
    if (starts_with_folder(path, "converter/src/text")) return Place::ConverterText;
    for (auto family : {"converter/src/pdf", "converter/src/word", "converter/src/sheets", "converter/src/slides"})
        if (starts_with_folder(path, family)) return Place::ConverterReader;
    if (starts_with_folder(path, "converter")) return Place::ConverterRoot;
    return Place::System;
}

Place place_of_include(const Tree& tree, std::string_view relative_path, std::string_view target, bool angled) {
    return resolve(tree, relative_path, target, angled).place;
}

std::vector<std::string> breaches(const Tree& tree, std::string_view relative_path, std::string_view text) {
    // Anchored at the start of the line, so an include behind // does not match. One inside an
    // inactive #if does, since conditions are not evaluated.
    static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    // The middle .* is greedy, so a line that tests several platforms is reported once, under the
    // last: "#if defined(_WIN32) || defined(__linux__)" names __linux__.
    static const std::regex platform_branch(R"(^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__linux__|__APPLE__|__unix__)\b)");
    Place from = place_of_file(relative_path);
    std::vector<std::string> found;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string where = std::string(relative_path) + ":" + std::to_string(number);
        std::smatch match;
        if (std::regex_search(line, match, include_line)) {
            bool angled = match[1] == "<";
            std::string target = match[2];
            if (auto rule = broken_rule(relative_path, resolve(tree, relative_path, target, angled)); !rule.empty())
                found.push_back(where + " includes " + (angled ? "<" + target + ">" : "\"" + target + "\"") + ": " +
                                std::string(rule));
        } else if (from == Place::Shell && std::regex_search(line, match, platform_branch)) {
            found.push_back(where + " branches on " + match[2].str() + ": " + std::string(kNoPlatformBranch));
        }
    }
    return found;
}

std::vector<std::string> tree_breaches(const Tree& tree) {
    std::vector<std::string> found;
    // The directory iterator throws if one of these folders does not exist, so a wrong root does
    // not pass as a tree without breaches.
    for (auto folder : kScannedTrees)
        for (const auto& entry : fs::recursive_directory_iterator(tree.root / folder)) {
            if (!entry.is_regular_file() || !is_source(entry.path())) continue;
            auto more = breaches(tree, from_root(tree, entry.path()), read_text(entry.path()));
            found.insert(found.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
    return found;
}

}  // namespace layer_map
