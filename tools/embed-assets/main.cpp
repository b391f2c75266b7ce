// embed-assets: turns a built front end into the embedded asset table.
//
//   embed-assets --dist DIR --out-dir DIR --name NAME --function NS::FUNCTION [--quality Q]
//
// writes NAME.blob (all brotli streams), NAME.S (pulls the blob into read-only
// data) and NAME.cpp (the table's constants and FUNCTION), each only when its
// content changed; compressed streams are cached in DIR/cache.
#include "compression.h"
#include "dist_files.h"
#include "perfect_hash_builder.h"
#include "script_hashes.h"
#include "table_sources.h"
#include "write_if_changed.h"

#include <sodium.h>

#include <charconv>
#include <iostream>
#include <map>

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path dist;
    fs::path out_dir;
    std::string name;
    std::string function;
    int quality = 11;
};

// Takes the arguments as pairs of name and value, so an odd one out is an error. A repeated option
// keeps its last value.
webshell::Result<Options> parse_options(int argc, char** argv) {
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return webshell::error(std::string("missing value after ") + argv[i]);
        values[argv[i]] = argv[i + 1];
    }
    for (const char* required : {"--dist", "--out-dir", "--name", "--function"})
        if (!values.contains(required)) return webshell::error(std::string("missing ") + required);
    Options options{values["--dist"], values["--out-dir"], values["--name"], values["--function"]};
    if (values.contains("--quality")) {
        const std::string& text = values["--quality"];
        const auto [end, failure] =
            std::from_chars(text.data(), text.data() + text.size(), options.quality);
        // from_chars stops at the first character that is no digit, so "9x" yields 9 without a
        // failure; comparing `end` with the end of the text refuses it.
        if (failure != std::errc() || end != text.data() + text.size() || options.quality < 0 ||
            options.quality > 11)
            return webshell::error("--quality must be a number from 0 to 11");
    }
    return options;
}

// Streams in slot order, one after another in the blob.
std::vector<TableEntry> place_entries(std::span<const DistFile> files, const PerfectHash& hash,
                                      const std::vector<std::vector<std::uint8_t>>& streams,
                                      std::vector<std::uint8_t>& blob) {
    // Turns the file-to-slot mapping round. With slots {2, 0, 1}, file 1 comes first, then file 2,
    // then file 0. Every element is set because no two files share a slot.
    std::vector<std::size_t> file_in_slot(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) file_in_slot[hash.slots[i]] = i;
    std::vector<TableEntry> entries;
    for (const std::size_t file : file_in_slot) {
        // The offset is the blob's size before this stream is appended, so the entry must be made
        // first. Streams of 10 and 7 bytes get the offsets 0 and 10.
        entries.push_back(
            {files[file].path, blob.size(), streams[file].size(), files[file].content.size()});
        blob.insert(blob.end(), streams[file].begin(), streams[file].end());
    }
    return entries;
}

// Runs each path through the library's lookup function and expects its own slot back. This catches
// a builder whose slot formula has drifted from the one used in the lookup.
webshell::Result<void> check_lookup(const TableLayout& layout) {
    for (std::size_t slot = 0; slot < layout.entries.size(); ++slot) {
        const auto found = webshell::perfect_hash_index(layout.hash_key, layout.displacements,
                                                        layout.entries.size(),
                                                        layout.entries[slot].path);
        if (found != slot) return webshell::error("lookup misses " + layout.entries[slot].path);
    }
    return {};
}

// Nothing but the compression cache is written until the finished table has passed check_lookup,
// so a failure up to there leaves the earlier output files as they were.
webshell::Result<void> run(const Options& options) {
    auto files = read_dist(options.dist);
    if (!files) return webshell::error(files.error());
    auto streams = compress_files(files.value(), {options.quality, options.out_dir / "cache"});
    if (!streams) return webshell::error(streams.error());

    std::vector<std::string> paths;
    for (const DistFile& file : files.value()) paths.push_back(file.path);
    auto hash = build_perfect_hash(paths);
    if (!hash) return webshell::error(hash.error());

    std::vector<std::uint8_t> blob;
    // place_entries also fills `blob`, which is complete only after this statement.
    TableLayout layout{options.function, blob_symbol_for(options.function), hash->key,
                       hash->displacements,
                       place_entries(files.value(), hash.value(), streams.value(), blob),
                       script_hashes(files.value())};
    if (auto checked = check_lookup(layout); !checked) return checked;

    // The assembly source names this file, and an absolute path holds whatever folder the
    // assembler is started in.
    const fs::path blob_file = fs::absolute(options.out_dir / (options.name + ".blob"));
    // The blob goes first: if it cannot be written, no assembly source that refers to it is
    // produced.
    if (auto w = write_if_changed(blob_file, blob); !w) return w;
    if (auto w = write_if_changed(options.out_dir / (options.name + ".S"),
                                  blob_assembly(layout.blob_symbol, blob_file));
        !w)
        return w;
    return write_if_changed(options.out_dir / (options.name + ".cpp"), table_source(layout));
}

}  // namespace

int main(int argc, char** argv) {
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure. It has to come before the hashing done inside run.
    if (sodium_init() < 0) {
        std::cerr << "embed-assets: libsodium could not start\n";
        return 1;
    }
    auto options = parse_options(argc, argv);
    if (!options) {
        std::cerr << "embed-assets: " << options.error() << "\n";
        // Bad arguments end with 2, failures of the work itself with 1.
        return 2;
    }
    if (auto result = run(options.value()); !result) {
        std::cerr << "embed-assets: " << result.error() << "\n";
        return 1;
    }
    return 0;
}
