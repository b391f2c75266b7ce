#include "word/docx_numbering.h"

#include <cstdlib>
#include <utility>

namespace pagemill {
namespace {

constexpr std::size_t max_definitions = 4096;

int number(std::string_view value) { return std::atoi(std::string(value).c_str()); }

}  // namespace

void DocxNumbering::start(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    bool room = definitions_.size() + instances_.size() < max_definitions;
    auto value = attribute(attributes, "val");
    if (name == "abstractNum" && room) {
        definition_ = &definitions_[number(attribute(attributes, "abstractNumId"))];
    } else if (name == "num" && room) {
        instance_ = &instances_[number(attribute(attributes, "numId"))];
    } else if (name == "lvl" && definition_) {
        level_ = &definition_->levels[number(attribute(attributes, "ilvl"))];
    } else if (name == "lvlOverride" && instance_) {
        override_level_ = number(attribute(attributes, "ilvl"));
    } else if (name == "numFmt" && level_) {
        level_->format = value;
    } else if (name == "start" && level_) {
        level_->start = number(value);
    } else if (name == "abstractNumId" && instance_) {
        instance_->definition = number(value);
    } else if (name == "startOverride" && instance_) {
        instance_->start_overrides[override_level_] = number(value);
    }
}

void DocxNumbering::end(std::string_view name) {
    if (name == "abstractNum") definition_ = nullptr;
    else if (name == "num") instance_ = nullptr;
    else if (name == "lvl") level_ = nullptr;
}

std::optional<ListMark> DocxNumbering::next(int id, int level) {
    auto instance = instances_.find(id);
    if (instance == instances_.end()) return ListMark{};
    auto definition = definitions_.find(instance->second.definition);
    if (definition == definitions_.end()) return ListMark{};
    auto found = definition->second.levels.find(level);
    Level shown = found == definition->second.levels.end() ? Level{} : found->second;
    if (shown.format == "none") return std::nullopt;
    ListNumbers& numbers = definition->second.numbers;
    if (!std::exchange(instance->second.used, true))
        for (const auto& [at, start] : instance->second.start_overrides) numbers.restart(at, start);
    int number = numbers.next(level, shown.start);
    if (shown.format == "bullet") return ListMark{ListKind::bullet, 0};
    return ListMark{ListKind::numbered, number};
}

}  // namespace pagemill
