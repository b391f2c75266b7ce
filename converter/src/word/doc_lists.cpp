/*
 * Reads list definitions and overrides into memory, then hands out marks paragraph by paragraph. A
 * paragraph names an override by position, the override names a list by id, and the list holds the
 * levels and the running numbers. Since overrides of one list share those numbers and `next`
 * advances them, it must be called once for each list paragraph, in document order.
 */
#include "word/doc_lists.h"

#include <algorithm>
#include <utility>

#include "containers/little_endian.h"

namespace pagemill {
namespace {

constexpr std::size_t list_record_size = 28;
constexpr std::size_t level_record_size = 28;
constexpr std::size_t override_record_size = 16;
constexpr std::size_t level_override_size = 8;
constexpr std::uint8_t bullet_format = 23;
constexpr std::uint8_t no_mark_format = 255;

}  // namespace

WordLists::WordLists(std::string_view data, std::size_t list_table_size, std::string_view overrides) {
    if (overrides.size() >= 4) {
        // The stored count is capped by the records that fit, so a damaged count cannot lead past
        // the table.
        std::size_t count = std::min<std::size_t>(u32le(overrides, 0), (overrides.size() - 4) / override_record_size);
        for (std::size_t i = 0; i < count; ++i)
            overrides_.push_back({static_cast<std::int32_t>(u32le(overrides, 4 + i * override_record_size)), {}, false});
        // Each override's level records follow the overrides: a position, then per level its start
        // and flags; a level that brings its own formatting ends the reading (its size is not kept).
        std::size_t at = 4 + count * override_record_size;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t levels = static_cast<unsigned char>(overrides[4 + i * override_record_size + 12]);
            // Stopping here loses only the restart numbers: every override is already in
            // `overrides_` and still finds its list.
            if (at + 4 + levels * level_override_size > overrides.size()) break;
            at += 4;
            bool formatted = false;
            for (std::size_t l = 0; l < levels; ++l, at += level_override_size) {
                // The low four bits are the level, 0x10 says that the start applies and 0x20 that
                // formatting follows. Flags of 0x12 restart level 2 at the number read.
                unsigned flags = static_cast<unsigned char>(overrides[at + 4]);
                if (flags & 0x10) overrides_[i].starts[static_cast<int>(flags & 0x0f)] = static_cast<std::int32_t>(u32le(overrides, at));
                formatted = formatted || (flags & 0x20) != 0;
            }
            if (formatted) break;
        }
    }
    if (data.size() < 2 || list_table_size < 2 || list_table_size > data.size()) return;
    std::size_t count = std::min<std::size_t>(u16le(data, 0), (list_table_size - 2) / list_record_size);
    std::size_t at = list_table_size;  // the level records follow the list table
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t record = 2 + i * list_record_size;
        std::int32_t id = static_cast<std::int32_t>(u32le(data, record));
        std::vector<Level> levels;
        bool simple = (static_cast<unsigned char>(data[record + 26]) & 0x01) != 0;
        for (std::size_t n = 0; n < (simple ? 1u : 9u); ++n) {
            if (at + level_record_size > data.size()) break;
            Level level{static_cast<std::uint8_t>(data[at + 4]), static_cast<std::int32_t>(u32le(data, at))};
            // A level is its record, two modifier lists sized by bytes 24 and 25, and a counted
            // text of two-byte units. With sizes 4 and 6 and 3 units, the next level begins 28 +
            // 10 + 2 + 6 = 46 bytes on.
            std::size_t modifiers = static_cast<unsigned char>(data[at + 24]) + static_cast<unsigned char>(data[at + 25]);
            std::size_t text_at = at + level_record_size + modifiers;
            if (text_at + 2 > data.size()) break;
            std::size_t next = text_at + 2 + std::size_t{u16le(data, text_at)} * 2;
            if (next > data.size()) break;
            levels.push_back(level);
            at = next;
        }
        // Must be worked out before `levels` is moved from. A list cut short keeps the levels it
        // has, but reading ends, since the next list's levels are found only by walking past
        // these. For a repeated id the first list stays.
        bool complete = levels.size() == (simple ? 1u : 9u);
        lists_.try_emplace(id, List{std::move(levels), {}});
        if (!complete) return;
    }
}

std::optional<ListMark> WordLists::next(int list, int level) {
    if (list < 1 || static_cast<std::size_t>(list) > overrides_.size()) return ListMark{};
    Override& override = overrides_[static_cast<std::size_t>(list) - 1];
    auto found = lists_.find(override.list);
    if (found == lists_.end() || level < 0 || static_cast<std::size_t>(level) >= found->second.levels.size()) return ListMark{};
    const Level& shown = found->second.levels[static_cast<std::size_t>(level)];
    // Returns before any counting, so such a paragraph neither takes a number nor uses up the
    // override's restart.
    if (shown.format == no_mark_format) return std::nullopt;
    // The restarts must come before the number is drawn, and only on the override's first counted
    // paragraph; repeating them would hold the list at its start.
    if (!std::exchange(override.used, true))
        for (const auto& [at, start] : override.starts) found->second.numbers.restart(at, start);
    // Bullet levels advance the count too, though their number is not shown.
    int number = found->second.numbers.next(level, shown.start);
    if (shown.format == bullet_format) return ListMark{};
    return ListMark{ListKind::numbered, number};
}

}  // namespace pagemill
