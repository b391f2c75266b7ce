/*
 * Decodes a packed byte table of right-to-left text properties into arrays and looks code points
 * up in them. One reader walks the bytes front to back, so the constructor has to take the
 * sections in the order they are laid out: class runs, mirrored pairs, form ranges, form lengths,
 * form text. The lookups then only read the decoded arrays. The last function chooses between the
 * built-in bytes and the host's, and keeps the table decoded from the host's between calls.
 */
#include "pdf/right_to_left_table.h"

#include <algorithm>
#include <optional>

#include "outside_tables.h"
#include "pdf/unicode_tables.h"

namespace pagemill::pdf {
namespace {

// Reads the table's numbers little-endian; past its end every read gives 0.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::uint32_t number(std::size_t size) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < size && at_ < bytes_.size(); ++k, ++at_)
            value |= std::uint32_t(static_cast<unsigned char>(bytes_[at_])) << (8 * k);
        return value;
    }
    std::uint32_t count(std::size_t item_size) {
        std::uint32_t n = number(4);
        // Cut to the whole items that the remaining bytes can hold, so a damaged count cannot
        // cause a huge allocation: 1000 items of 4 bytes with 10 bytes left gives 2.
        return static_cast<std::uint32_t>(std::min<std::size_t>(n, (bytes_.size() - std::min(at_, bytes_.size())) / item_size));
    }
    std::vector<std::uint16_t> pairs(std::uint32_t n) {
        std::vector<std::uint16_t> out(2 * std::size_t(n));
        for (auto& value : out) value = static_cast<std::uint16_t>(number(2));
        return out;
    }
    std::string_view take(std::size_t size) {
        std::string_view out = bytes_.substr(std::min(at_, bytes_.size()), size);
        at_ += out.size();
        return out;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::vector<std::uint32_t> class_runs(std::string_view bytes) {
    std::vector<std::uint32_t> out;
    std::uint32_t start = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        auto entry = static_cast<unsigned char>(bytes[at++]);
        std::uint32_t distance = entry >> 5;
        // The top three bits give a distance of 0 to 4 directly; 5 to 7 mean that 1 to 3 bytes
        // follow with the distance less 5. Entry 0xa3 and then 0x0a is distance 15, class 3.
        if (distance > 4) {
            std::size_t length = distance - 4;
            distance = 0;
            for (std::size_t k = 0; k < length && at < bytes.size(); ++k)
                distance |= std::uint32_t(static_cast<unsigned char>(bytes[at++])) << (8 * k);
            distance += 5;
        }
        start += distance;
        out.push_back(start << 5 | (entry & 0x1f));
    }
    return out;
}

}  // namespace

bool may_read_right_to_left(std::uint32_t c) {
    return (c >= 0x0590 && c <= 0x08ff) || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
           (c >= 0xfb1d && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff) || (c >= 0x10800 && c <= 0x10fff) ||
           (c >= 0x1e800 && c <= 0x1efff);
}

RightToLeftTable::RightToLeftTable(std::string_view bytes) {
    Reader in(bytes);
    runs_ = class_runs(in.take(in.count(1)));
    mirrored_pairs_ = in.pairs(in.count(4));
    form_ranges_ = in.pairs(in.count(4));
    std::size_t forms = 0;
    for (std::size_t r = 0; r + 1 < form_ranges_.size(); r += 2)
        if (form_ranges_[r + 1] >= form_ranges_[r]) forms += form_ranges_[r + 1] - form_ranges_[r] + 1u;
    // The lengths have no count of their own: there is one byte for each code point in the ranges.
    std::string_view lengths = in.take(forms);
    form_text_ = std::string(in.take(in.count(1)));
    // Running sums with one extra entry for the end: lengths 2 and 4 give 0, 2, 6.
    form_offsets_.assign(lengths.size() + 1, 0);
    for (std::size_t i = 0; i < lengths.size(); ++i)
        form_offsets_[i + 1] = form_offsets_[i] + static_cast<unsigned char>(lengths[i]);
    // Without ranges form_letters finds nothing, so it never uses offsets that are missing or run
    // past the text.
    if (lengths.size() < forms || form_offsets_.back() > form_text_.size()) form_ranges_.clear();
}

const RightToLeftTable& RightToLeftTable::built_in() {
    static const RightToLeftTable table(unicode::built_in_right_to_left);
    return table;
}

std::uint8_t RightToLeftTable::class_number(std::uint32_t code_point) const {
    // The low bits are all set so that a run starting exactly at the code point still counts as
    // before the bound.
    auto after = std::upper_bound(runs_.begin(), runs_.end(), (code_point << 5) | 0x1f);
    return after == runs_.begin() ? 0 : static_cast<std::uint8_t>(after[-1] & 0x1f);
}

std::uint32_t RightToLeftTable::mirror_of(std::uint32_t code_point) const {
    // A pair's two members differ only in the lowest bit of their index, so i ^ 1 is the partner
    // in either direction.
    for (std::size_t i = 0; i < mirrored_pairs_.size(); ++i)
        if (mirrored_pairs_[i] == code_point) return mirrored_pairs_[i ^ 1];
    return code_point;
}

// The result points into form_text_ and lasts only as long as the table's contents.
std::string_view RightToLeftTable::form_letters(std::uint32_t code_point) const {
    std::size_t index = 0;
    for (std::size_t r = 0; r + 1 < form_ranges_.size(); r += 2) {
        std::uint32_t first = form_ranges_[r], last = form_ranges_[r + 1];
        // Stopping here relies on the ranges being in ascending order.
        if (code_point < first) return {};
        if (code_point <= last) {
            index += code_point - first;
            return std::string_view(form_text_).substr(form_offsets_[index], form_offsets_[index + 1] - form_offsets_[index]);
        }
        index += last - first + 1;
    }
    return {};
}

const RightToLeftTable* right_to_left_table(OutsideTables* outside) {
    if (!unicode::built_in_right_to_left.empty()) return &RightToLeftTable::built_in();
    if (!outside) return nullptr;
    auto found = outside->tables.find(outside_tables::right_to_left);
    if (found == outside->tables.end()) {
        outside->wanted.emplace(outside_tables::right_to_left);
        return nullptr;
    }
    // Read once, again only if the host gives other bytes.
    static std::optional<RightToLeftTable> table;
    static std::string_view read_from;
    if (!table || read_from.data() != found->second.data() || read_from.size() != found->second.size()) {
        // The new table takes the old one's place, so letters obtained from the old one must no
        // longer be used.
        table.emplace(found->second);
        read_from = found->second;
    }
    return &*table;
}

}  // namespace pagemill::pdf
