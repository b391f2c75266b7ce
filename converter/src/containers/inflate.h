#pragma once
// Deflate decompression (raw deflate, and the zlib wrapper PDF streams use), bounded in output.
#include <cstddef>
#include <optional>
#include <string>

#include "pagemill/pagemill.h"

namespace pagemill {

// Shared by every decompression of one document so that many small bombs add up.
struct InflateBudget {
    std::size_t remaining;
};

// Raw deflate data to bytes, at most `limit` of them (and what the budget has left).
Result<std::string> inflate_raw(Bytes data, std::size_t limit, InflateBudget& budget);

// zlib-wrapped deflate data (a two-byte header first); a missing checksum is tolerated.
Result<std::string> inflate_zlib(Bytes data, std::size_t limit, InflateBudget& budget);

// What data that breaks part-way gives before the break, and the error that stopped it.
struct Inflated {
    std::string data;
    std::optional<Error> error;
};

// zlib-wrapped deflate data as far as it decodes: damaged data keeps what came before the
// damage. Going over the limit is an error all the same (`data` is then empty).
Inflated inflate_zlib_prefix(Bytes data, std::size_t limit, InflateBudget& budget);

}  // namespace pagemill
