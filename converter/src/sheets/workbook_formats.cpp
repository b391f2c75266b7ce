/*
 * Shows a cell's number or text through the format its style points to, compiling each format id
 * on first use and keeping the result for later cells.
 */
#include "sheets/workbook_formats.h"

namespace pagemill {

// Null for General, the format of most cells, which needs no code.
const NumberFormat* WorkbookFormats::format_of(std::size_t style) {
    // A style index past the list falls back to id 0.
    unsigned id = style < styles_.size() ? styles_[style] : 0;
    auto compiled = compiled_.find(id);
    if (compiled == compiled_.end()) {
        // The workbook's own code wins over a built-in one.
        auto own = codes_.find(id);
        std::string_view code = own != codes_.end() ? std::string_view(own->second) : builtin_number_format(id);
        bool general = code.empty() || code == "General" || code == "GENERAL";
        // General is kept as an empty optional, so it too is resolved once.
        compiled = compiled_.emplace(id, general ? std::nullopt : std::optional<NumberFormat>(NumberFormat(code))).first;
    }
    return compiled->second ? &*compiled->second : nullptr;
}

std::string WorkbookFormats::number(double value, std::size_t style) {
    const NumberFormat* format = format_of(style);
    return format ? format->number(value, date1904_) : general_number(value);
}

std::string WorkbookFormats::text(std::string value, std::size_t style) {
    const NumberFormat* format = format_of(style);
    return format ? format->text(value) : value;
}

}  // namespace pagemill
