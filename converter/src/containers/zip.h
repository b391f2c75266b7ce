#pragma once
// Reading the entries of a zip archive (stored and deflated), bounded in count and size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/inflate.h"
#include "bounds.h"
#include "pagemill/pagemill.h"

namespace pagemill {

class ZipArchive {
public:
    struct Entry {
        std::string name;
        std::uint16_t method;
        bool encrypted;
        std::size_t compressed_size;
        std::size_t size;
        std::size_t local_header;
    };

    // The archive's central directory; a broken one is `malformed`.
    static Result<ZipArchive> open(Bytes data);

    bool contains(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // The bytes of an entry; an absent one is `missingPart`.
    Result<std::string> read(std::string_view name);

private:
    ZipArchive(Bytes data, std::vector<Entry> entries) : data_(data), entries_(std::move(entries)) {}
    const Entry* find(std::string_view name) const;

    Bytes data_;
    std::vector<Entry> entries_;
    InflateBudget budget_{limits::max_inflated_total};
};

// A path of the archive resolved against the folder of `base` ("../" and "/" handled); `target`
// is an address, its "%XX" escapes decoded segment by segment.
std::string resolve_zip_path(std::string_view base, std::string_view target);

}  // namespace pagemill
