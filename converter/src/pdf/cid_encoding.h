#pragma once
// A composite font's encoding CMap as the text reader uses it: how many bytes each code of a
// shown string takes (its code space ranges) and the CID of each code. Read from an embedded
// CMap (cmap.h) or from a predefined one's table (as tools/predefined-cmaps.mjs writes them).
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace pagemill::pdf {

class CidEncoding {
public:
    // A code space range: codes of `low`'s length whose every byte lies between those of `low`
    // and `high`. Lengths over four bytes are ignored.
    void add_code_space(std::string_view low, std::string_view high);
    // Codes `first` to `last` of `length` bytes to CIDs from `cid` on.
    void add_cids(std::size_t length, std::uint32_t first, std::uint32_t last, std::uint32_t cid);
    // `base`'s ranges beneath this encoding's (a CMap that uses another); its code spaces when
    // this one names none.
    void use_base(const CidEncoding& base);

    // The length of the code that `bytes` starts with, as poppler cuts them: a byte that begins
    // a longer range's codes takes the next one with it; a code the string ends inside is one
    // byte. Without code space ranges codes are two bytes.
    std::size_t code_length(std::string_view bytes) const;
    std::optional<std::uint32_t> cid(std::size_t length, std::uint32_t code) const;

private:
    struct CodeSpace {
        std::size_t length = 0;
        std::uint8_t low[4]{}, high[4]{};
    };
    // Keyed by length and first code: last code, first CID.
    using Ranges = std::map<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>>;
    static std::optional<std::uint32_t> find(const Ranges& ranges, std::size_t length, std::uint32_t code);

    std::vector<CodeSpace> spaces_;
    Ranges cids_, base_cids_;
};

// A predefined CMap's table; what is not whole in it is left out.
CidEncoding read_predefined_cmap(std::string_view table);

}  // namespace pagemill::pdf
