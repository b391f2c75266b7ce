/*
 * Uses the layer map in two ways: over the real source tree, which must have no breaches, and over
 * short made-up texts whose breaches are known. Both take their Tree from source_tree, so both
 * need the sources and a configured build folder on disk. The made-up texts pass through the same
 * breaches function that the tree scan calls for each file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "layer_map.h"

namespace {

namespace fs = std::filesystem;

// The source tree, with the folders the build configures headers into.
layer_map::Tree source_tree() {
    // Both paths are macros that have to be defined when this file is compiled.
    layer_map::Tree tree{KORVEL_SOURCE_DIR, {}};
    // Takes only direct subfolders whose names start with "generated". The folders themselves are
    // added, so their headers are found by the bare name used in the include. If either build
    // folder is absent the iterator throws.
    for (const char* layer : {"context", "src"})
        for (const auto& entry : fs::directory_iterator(fs::path(KORVEL_BINARY_DIR) / layer))
            if (entry.is_directory() && entry.path().filename().string().starts_with("generated"))
                tree.generated_dirs.push_back(entry.path());
    return tree;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(LayerMap, EveryFileKeepsTheRules) {
    // The scan does not stop at the first breach, so one failed run prints them all.
    auto found = layer_map::tree_breaches(source_tree());
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(LayerMap, NamesTheFileLineAndRuleOfABreach) {
    struct Case {
        const char* file;
        const char* text;
        // Only the start of the message is compared: file, line, target and the first words of the
        // rule. The rest of a rule's wording can change without touching the cases.
        const char* breach;  // empty: the text keeps every rule
    };
    // The including files need not exist, but the tree headers named in the texts must.
    // "core/app_core.h" is found under webshell/src and so counts as core; if it were gone it
    // would count as a system header, and the backend case would report nothing. When such a
    // header moves, its case has to follow.
    const Case cases[] = {
        {"src/lib/a.cpp", "#include <unistd.h>\n", "src/lib/a.cpp:1 includes <unistd.h>: src/ sees only context/"},
        {"src/lib/a.cpp", "#include <string>\n#include \"core/app_core.h\"\n",
         "src/lib/a.cpp:2 includes \"core/app_core.h\": src/ sees only context/"},
        {"src/lib/a.cpp", "#if defined(_WIN32)\n", "src/lib/a.cpp:1 branches on _WIN32: src/ has no operating-system"},
        {"context/a.cpp", "#include \"lib/sidecar.h\"\n", "context/a.cpp:1 includes \"lib/sidecar.h\": context/ sees only"},
        {"context/a.cpp", "#include <gtk/gtk.h>\n", "context/a.cpp:1 includes <gtk/gtk.h>: context/ sees only"},
        {"webshell/src/core/a.cpp", "#include \"plugins/command_table.h\"\n",
         "webshell/src/core/a.cpp:1 includes \"plugins/command_table.h\": webshell's core never includes the plugins"},
        {"webshell/src/backends/gtk/a.cpp", "#include \"core/app_core.h\"\n",
         "webshell/src/backends/gtk/a.cpp:1 includes \"core/app_core.h\": backends see webshell's core only"},
        {"webshell/include/webshell/a.h", "#include \"core/backend.h\"\n",
         "webshell/include/webshell/a.h:1 includes \"core/backend.h\": webshell/include is the public face"},
        {"src/lib/a.cpp",
         "#include <string>\n#include <nlohmann/json.hpp>\n#include \"app_context.h\"\n#include \"lib/fatal.h\"\n"
         "#include \"webshell/app.h\"\n#include \"release_endpoints.h\"\n// #include <unistd.h>\n",
         ""},
        {"context/a.cpp", "#include \"build_settings.h\"\n#include \"webshell/context.h\"\n", ""},
        {"webshell/src/core/a.cpp", "#include <unistd.h>\n#include \"core/backend.h\"\n#ifdef _WIN32\n", ""},
        {"webshell/src/backends/gtk/a.cpp", "#include <gtk/gtk.h>\n#include \"core/backend.h\"\n", ""},
        {"webshell/src/plugins/a.cpp", "#include \"core/app_core.h\"\n", ""},
        {"converter/src/slides/a.cpp", "#include \"word/docx_styles.h\"\n",
         "converter/src/slides/a.cpp:1 includes \"word/docx_styles.h\": a converter reader family never includes"},
        {"converter/src/crypto/a.cpp", "#include \"errors.h\"\n",
         "converter/src/crypto/a.cpp:1 includes \"errors.h\": the converter's crypto sees only itself"},
        {"converter/src/text/a.cpp", "#include \"pdf/pdf_font.h\"\n",
         "converter/src/text/a.cpp:1 includes \"pdf/pdf_font.h\": the converter's text helpers see only"},
        {"converter/src/containers/a.cpp", "#include \"text/markdown.h\"\n",
         "converter/src/containers/a.cpp:1 includes \"text/markdown.h\": the converter's containers see only"},
        {"converter/src/pdf/fonts/a.cpp", "#include \"pdf/pdf_objects.h\"\n",
         "converter/src/pdf/fonts/a.cpp:1 includes \"pdf/pdf_objects.h\": pdf/fonts reads font programs"},
        {"converter/src/pdf/fonts/a.cpp",
         "#include \"pdf/fonts/cff.h\"\n#include \"pdf/unicode_compatibility.h\"\n#include \"containers/xml.h\"\n", ""},
        {"converter/src/pdf/a.cpp",
         "#include \"pdf/pdf_font.h\"\n#include \"crypto/md5.h\"\n#include \"text/markdown.h\"\n"
         "#include \"containers/xml.h\"\n#include \"errors.h\"\n",
         ""},
    };
    auto tree = source_tree();
    for (const auto& c : cases) {
        auto found = layer_map::breaches(tree, c.file, c.text);
        if (*c.breach == '\0') {
            EXPECT_TRUE(found.empty()) << c.file << ": " << joined(found);
        } else {
            // Exactly one breach is expected, so in a text of two includes the permitted line must
            // stay silent. The assertion stops the test before found[0] is read from an empty
            // list, which also skips the remaining cases.
            ASSERT_EQ(found.size(), 1u) << c.text << joined(found);
            EXPECT_TRUE(found[0].starts_with(c.breach)) << found[0];
        }
    }
}

}  // namespace
