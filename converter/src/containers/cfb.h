#pragma once
// Compound files (the container of legacy Office documents): streams by name.
#include <optional>
#include <string>
#include <vector>

#include "pagemill/pagemill.h"

namespace pagemill {

class CompoundFile {
public:
    static bool has_signature(Bytes data);
    // The directory of the file; a broken one is `malformed`.
    static Result<CompoundFile> open(Bytes data);

    bool contains(std::string_view name) const;
    // A stream's bytes; an absent one is `missingPart`.
    Result<std::string> read(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        int type;
        std::uint32_t start;
        std::uint64_t size;
    };
    CompoundFile() = default;
    // The bytes of a sector the file holds: fewer for a last sector cut short, none beyond the end.
    std::string_view sector_bytes(std::uint32_t sector) const;
    Result<std::string> chain(std::uint32_t start, std::uint64_t size, bool mini) const;

    Bytes data_;
    std::size_t sector_size_ = 512;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> mini_fat_;
    std::string mini_stream_;
    std::vector<Entry> entries_;
};

}  // namespace pagemill
