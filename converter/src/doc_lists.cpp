/*
 * Reads the two list tables once, in the constructor, into a vector of list ids and a map from
 * list id to level formats. A lookup then goes from the 1-based override number to a list id, and
 * from there to the format of the level, which decides the mark.
 */
#include "doc_lists.h"

#include <algorithm>

#include "little_endian.h"

namespace pagemill {
namespace {

constexpr std::size_t list_record_size = 28;
constexpr std::size_t level_record_size = 28;
constexpr std::size_t override_record_size = 16;
constexpr std::uint8_t bullet_format = 23;
constexpr std::uint8_t no_mark_format = 255;

}  // namespace

WordLists::WordLists(std::string_view data, std::size_t list_table_size, std::string_view overrides) {
    if (overrides.size() >= 4) {
        // The stored count is capped by the whole records present: 36 bytes hold at most (36 - 4)
        // / 16 = 2, whatever the count says.
        std::size_t count = std::min<std::size_t>(u32le(overrides, 0), (overrides.size() - 4) / override_record_size);
        for (std::size_t i = 0; i < count; ++i)
            override_lists_.push_back(static_cast<std::int32_t>(u32le(overrides, 4 + i * override_record_size)));
    }
    if (data.size() < 2 || list_table_size < 2 || list_table_size > data.size()) return;
    std::size_t count = std::min<std::size_t>(u16le(data, 0), (list_table_size - 2) / list_record_size);
    std::size_t at = list_table_size;  // the level records follow the list table
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t record = 2 + i * list_record_size;
        std::int32_t id = static_cast<std::int32_t>(u32le(data, record));
        std::vector<std::uint8_t> formats;
        bool simple = (static_cast<unsigned char>(data[record + 26]) & 0x01) != 0;
        for (std::size_t level = 0; level < (simple ? 1u : 9u); ++level) {
            if (at + level_record_size > data.size()) break;
            std::uint8_t format = static_cast<std::uint8_t>(data[at + 4]);
            std::size_t modifiers = static_cast<unsigned char>(data[at + 24]) + static_cast<unsigned char>(data[at + 25]);
            std::size_t text_at = at + level_record_size + modifiers;
            if (text_at + 2 > data.size()) break;
            // The text is a 16-bit count followed by that many 2-byte units. With at = 100,
            // modifiers = 10 and a count of 3, text_at is 138 and next is 138 + 2 + 6 = 146.
            std::size_t next = text_at + 2 + std::size_t{u16le(data, text_at)} * 2;
            if (next > data.size()) break;
            formats.push_back(format);
            at = next;
        }
        bool complete = formats.size() == (simple ? 1u : 9u);
        lists_.emplace(id, std::move(formats));
        // Level records have no index, so after a broken one the start of the next list's levels
        // is unknown. The levels read so far stay; deeper ones get a bullet from kind.
        if (!complete) return;
    }
}

std::optional<ListKind> WordLists::kind(int list, int level) const {
    if (list < 1 || static_cast<std::size_t>(list) > override_lists_.size()) return ListKind::bullet;
    std::int32_t id = override_lists_[static_cast<std::size_t>(list) - 1];
    auto found = lists_.find(id);
    if (found == lists_.end() || level < 0 || static_cast<std::size_t>(level) >= found->second.size()) return ListKind::bullet;
    std::uint8_t format = found->second[static_cast<std::size_t>(level)];
    if (format == no_mark_format) return std::nullopt;
    return format == bullet_format ? ListKind::bullet : ListKind::numbered;
}

}  // namespace pagemill
