/*
 * Collects stylesheet, list and override entries as they are read, then answers lookups about body
 * paragraphs. Word and text calls fill one pending entry, and the matching end call stores it and
 * resets the pending one to defaults. A list lookup takes two hops, from the override's number to
 * a list id and from there to that list's levels, so both tables must be filled before the body
 * asks.
 */
#include "word/rtf_tables.h"

#include <utility>

#include "word/heading_styles.h"

namespace pagemill {
namespace {

constexpr int bullet_format = 23;
constexpr int no_mark_format = 255;
constexpr int body_text_level = 9;
constexpr std::size_t max_entries = 4096;

}  // namespace

void RtfTables::style_word(std::string_view word, std::optional<int> parameter) {
    if (word == "s") style_.number = parameter.value_or(0);
    else if (word == "cs" || word == "ds" || word == "ts" || word == "tsrowd") style_.paragraph = false;
    else if (word == "outlinelevel") style_.outline_level = parameter;
}

void RtfTables::style_text(std::string_view text) {
    if (style_.name_done) return;
    std::size_t end = text.find(';');
    // The name may arrive in several pieces; without a ';' the end is npos and the whole piece is
    // added.
    style_.name += text.substr(0, end);
    if (end != std::string_view::npos) style_.name_done = true;
}

void RtfTables::end_style() {
    Style style = std::exchange(style_, Style{});
    // Once full, later entries are dropped, which bounds memory on hostile or broken input.
    if (!style.paragraph || heading_styles_.size() >= max_entries) return;
    // An outline level counts from 0 and wins over the name: 0 gives heading 1, 8 gives 9, and 9
    // gives 10, which the next check drops. The qualifier is needed because the member of the same
    // name hides the namespace's function.
    int level = style.outline_level ? *style.outline_level + 1 : pagemill::heading_level(collapse_space(style.name));
    if (level > 0 && level <= body_text_level) heading_styles_.emplace(style.number, level);
}

void RtfTables::list_word(std::string_view word, std::optional<int> parameter) {
    if (word == "list") list_ = List{};
    else if (word == "listlevel" && list_.levels.size() < 9) list_.levels.emplace_back();
    else if (word == "levelnfc" && !list_.levels.empty()) list_.levels.back().format = parameter.value_or(0);
    else if (word == "levelstartat" && !list_.levels.empty()) list_.levels.back().start = parameter.value_or(1);
    else if (word == "listid") list_.id = parameter.value_or(0);
}

void RtfTables::end_list() {
    List list = std::exchange(list_, List{});
    // For a repeated id, emplace keeps the first list.
    if (lists_.size() < max_entries) lists_.emplace(list.id, std::move(list.levels));
}

void RtfTables::override_word(std::string_view word, std::optional<int> parameter) {
    if (word == "listid") override_.list = parameter.value_or(0);
    else if (word == "ls") override_.ls = parameter.value_or(0);
}

void RtfTables::end_override() {
    Override entry = std::exchange(override_, Override{});
    if (overrides_.size() < max_entries) overrides_.emplace(entry.ls, entry.list);
}

int RtfTables::heading_level(int style) const {
    auto found = heading_styles_.find(style);
    return found == heading_styles_.end() ? 0 : found->second;
}

std::optional<RtfTables::ListLevel> RtfTables::list_level(int ls, int level) const {
    auto override = overrides_.find(ls);
    if (override == overrides_.end()) return ListLevel{};
    auto list = lists_.find(override->second);
    if (list == lists_.end() || level < 0 || static_cast<std::size_t>(level) >= list->second.size()) return ListLevel{};
    const Level& shown = list->second[static_cast<std::size_t>(level)];
    // An empty result means no mark at all, unlike the default bullet returned above for an
    // unknown list or level.
    if (shown.format == no_mark_format) return std::nullopt;
    return ListLevel{shown.format == bullet_format ? ListKind::bullet : ListKind::numbered, shown.start};
}

}  // namespace pagemill
