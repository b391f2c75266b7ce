/*
 * Cuts shown strings into codes and maps the codes to CIDs. code_length tells how many bytes the
 * next code takes, and cid looks that length and value up among the encoding's own ranges before
 * those of its base. Ranges lie in ordered maps, so a lookup is one search and a step back. The
 * reader of predefined tables fills an encoding through the same two add methods.
 */
#include "pdf/cid_encoding.h"

#include <algorithm>

namespace pagemill::pdf {
namespace {

constexpr std::size_t max_code_length = 4;

// The length sits above the 32 bits of the code, so code 0x41 of one byte and of two bytes have
// different keys, and codes of one length lie together.
std::uint64_t key_of(std::size_t length, std::uint32_t code) { return (static_cast<std::uint64_t>(length) << 32) | code; }

std::uint32_t big_endian_code(std::string_view bytes) {
    std::uint32_t value = 0;
    for (unsigned char c : bytes) value = (value << 8) | c;
    return value;
}

}  // namespace

void CidEncoding::add_code_space(std::string_view low, std::string_view high) {
    // CodeSpace holds four bytes a side, so the lengths have to be checked before the copies
    // below.
    if (low.empty() || low.size() > max_code_length || high.size() != low.size()) return;
    CodeSpace space;
    space.length = low.size();
    std::copy(low.begin(), low.end(), space.low);
    std::copy(high.begin(), high.end(), space.high);
    spaces_.push_back(space);
}

void CidEncoding::add_cids(std::size_t length, std::uint32_t first, std::uint32_t last, std::uint32_t cid) {
    if (length == 0 || length > max_code_length || last < first) return;
    // A later range with the same length and first code replaces the earlier one.
    cids_[key_of(length, first)] = {last, cid};
}

void CidEncoding::use_base(const CidEncoding& base) {
    if (spaces_.empty()) spaces_ = base.spaces_;
    base_cids_ = base.cids_;
    // insert leaves present keys alone, so the base's own ranges win over those of its base when
    // both start at the same code.
    base_cids_.insert(base.base_cids_.begin(), base.base_cids_.end());
}

std::size_t CidEncoding::code_length(std::string_view bytes) const {
    if (spaces_.empty()) return std::min<std::size_t>(2, bytes.size());
    // With ranges 00 to 80 and 8140 to 9ffc, the byte 41 begins no longer code and gives 1, while
    // 81 does and gives 2.
    for (std::size_t length = 1; length <= max_code_length && length <= bytes.size(); ++length) {
        bool begins_longer = std::any_of(spaces_.begin(), spaces_.end(), [&](const CodeSpace& space) {
            if (space.length <= length) return false;
            for (std::size_t k = 0; k < length; ++k) {
                auto byte = static_cast<std::uint8_t>(bytes[k]);
                if (byte < space.low[k] || byte > space.high[k]) return false;
            }
            return true;
        });
        if (!begins_longer) return length;
    }
    return 1;
}

std::optional<std::uint32_t> CidEncoding::find(const Ranges& ranges, std::size_t length, std::uint32_t code) {
    // The step back from upper_bound lands on the range with the greatest first code not above
    // this one.
    auto after = ranges.upper_bound(key_of(length, code));
    if (after == ranges.begin()) return std::nullopt;
    const auto& [key, range] = *std::prev(after);
    // That range may belong to a shorter length, or end before the code.
    if (key >> 32 != length || code > range.first) return std::nullopt;
    // The cast drops the length and leaves the first code: for a range from 0x20 with CID 1, code
    // 0x25 gives 6.
    return range.second + (code - static_cast<std::uint32_t>(key));
}

std::optional<std::uint32_t> CidEncoding::cid(std::size_t length, std::uint32_t code) const {
    if (auto own = find(cids_, length, code)) return own;
    return find(base_cids_, length, code);
}

CidEncoding read_predefined_cmap(std::string_view table) {
    CidEncoding encoding;
    if (table.empty()) return encoding;
    std::size_t spaces = static_cast<std::uint8_t>(table[0]);
    std::size_t at = 1;
    for (std::size_t i = 0; i < spaces && at < table.size(); ++i) {
        std::size_t length = static_cast<std::uint8_t>(table[at]);
        // An entry cut short ends the reading, and what was added before it is kept.
        if (at + 1 + 2 * length > table.size()) return encoding;
        encoding.add_code_space(table.substr(at + 1, length), table.substr(at + 1 + length, length));
        at += 1 + 2 * length;
    }
    constexpr std::size_t cid_bytes = 2;
    while (at < table.size()) {
        std::size_t length = static_cast<std::uint8_t>(table[at]);
        if (length == 0 || at + 1 + 2 * length + cid_bytes > table.size()) break;
        std::string_view entry = table.substr(at + 1, 2 * length + cid_bytes);
        // The CID is stored low byte first, unlike the codes: 34 12 is 0x1234.
        std::uint32_t cid = static_cast<std::uint8_t>(entry[2 * length]) | static_cast<std::uint8_t>(entry[2 * length + 1]) << 8;
        encoding.add_cids(length, big_endian_code(entry.substr(0, length)), big_endian_code(entry.substr(length, length)), cid);
        at += 1 + entry.size();
    }
    return encoding;
}

}  // namespace pagemill::pdf
