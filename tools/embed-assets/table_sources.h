#pragma once
// The generated sources of one table: a C++ file of constants and an
// assembler file that pulls the blob of streams into read-only data.
#include <webshell/assets.h>

#include <filesystem>
#include <string>
#include <vector>

struct TableEntry {
    std::string path;
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t decoded_size;
};

struct TableLayout {
    std::string function;  // qualified name, "korvel::embedded_asset_table"
    std::string blob_symbol;
    std::uint64_t hash_key;
    std::vector<webshell::Displacement> displacements;
    std::vector<TableEntry> entries;  // in slot order
    std::vector<std::string> script_hashes;
};

// A C symbol name for the blob of the table that `function` returns.
std::string blob_symbol_for(std::string_view function);

std::string table_source(const TableLayout& layout);

std::string blob_assembly(std::string_view symbol, const std::filesystem::path& blob);
