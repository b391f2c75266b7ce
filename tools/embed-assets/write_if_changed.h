#pragma once
// Output files that keep their time stamp when their content is unchanged, so
// that the build does not recompile or relink for nothing.
#include <webshell/result.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

// Writes beside `file` and renames over it: a reader never sees half a file.
webshell::Result<void> write_atomically(const std::filesystem::path& file,
                                        std::span<const std::uint8_t> content);

// Leaves `file` untouched when it already holds `content`.
webshell::Result<void> write_if_changed(const std::filesystem::path& file,
                                        std::span<const std::uint8_t> content);

webshell::Result<void> write_if_changed(const std::filesystem::path& file, std::string_view text);
