#pragma once
// The number formats of one workbook: its own format codes by id, the format of each cell style,
// and its date system. Cells ask by their style's index.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/number_format.h"

namespace pagemill {

class WorkbookFormats {
public:
    void add_code(unsigned id, std::string code) { codes_[id] = std::move(code); }
    void add_style(unsigned format_id) { styles_.push_back(format_id); }
    void set_date1904(bool date1904) { date1904_ = date1904; }

    // A number or a text of a cell with the given style, as the sheet shows it.
    std::string number(double value, std::size_t style);
    std::string text(std::string value, std::size_t style);

private:
    const NumberFormat* format_of(std::size_t style);

    std::map<unsigned, std::string> codes_;
    std::vector<unsigned> styles_;
    std::map<unsigned, std::optional<NumberFormat>> compiled_;
    bool date1904_ = false;
};

}  // namespace pagemill
