#pragma once
// The layer map of the C++ tree, read from the #include lines of its files:
// which place a file belongs to, where an include leads, and which includes
// break the rules between places.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layer_map {

enum class Place {
    Shell,             // src/
    Context,           // context/
    WebshellPublic,    // webshell/include
    WebshellCore,      // webshell/src/core
    WebshellPlugins,   // webshell/src/plugins
    WebshellBackends,  // webshell/src/backends
    WebshellOther,     // the rest of webshell/src
    ConverterRoot,     // converter/include and the dispatcher in converter/src
    ConverterCrypto,   // converter/src/crypto: hashes and ciphers
    ConverterContainers,  // converter/src/containers: zip, inflate, compound files, XML
    ConverterText,     // converter/src/text: Markdown and what readers share to write it
    ConverterReader,   // converter/src/{pdf,word,sheets,slides}: one family of documents each
    StandardLibrary,
    JsonLibrary,       // nlohmann/json, the JSON type the public headers speak
    Generated,         // configured by the build
    System,            // operating-system and other libraries' headers
};

struct Tree {
    std::filesystem::path root;
    std::vector<std::filesystem::path> generated_dirs;
};

// The place of a file of the tree, by its path from the root.
Place place_of_file(std::string_view relative_path);

// Where `#include target` in the file at `relative_path` leads.
Place place_of_include(const Tree& tree, std::string_view relative_path, std::string_view target,
                       bool angled);

// One line per broken rule in `text`, the file at `relative_path`:
// "<file>:<line> includes <target>: <rule>".
std::vector<std::string> breaches(const Tree& tree, std::string_view relative_path, std::string_view text);

// The breaches of every source file under src/, context/, webshell/ and converter/.
std::vector<std::string> tree_breaches(const Tree& tree);

}  // namespace layer_map
