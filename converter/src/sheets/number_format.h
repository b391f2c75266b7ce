#pragma once
// Spreadsheet number formats, the codes Excel workbooks carry (.xlsx, .xls and .xlsb share them
// and their built-in ids): a cell's value as the sheet shows it.
#include <string>
#include <string_view>
#include <vector>

namespace pagemill {

// The code of a built-in format id; "General" for ids without one. The currency and date forms
// that depend on the reader's locale are given as a Chinese reader sees them, the system's short
// date as year-month-day.
std::string_view builtin_number_format(unsigned id);

// A number as the General format shows it: up to 15 significant digits, exponent form for very
// large and very small magnitudes.
std::string general_number(double value);

class NumberFormat {
public:
    explicit NumberFormat(std::string_view code);

    // `value` as the format shows it; dates count days from the workbook's epoch (1900 or 1904).
    std::string number(double value, bool date1904) const;
    // A text cell through the format's text section ("@"); the text itself without one.
    std::string text(std::string_view value) const;

private:
    enum class Part {
        literal, digit, point, exponent, general, text, year2, year4, month, month2, month_abbr, month_name,
        month_letter, day, day2, weekday_abbr, weekday_name, weekday_chinese, hour, hour2, minute, minute2, second,
        second2, am_pm, elapsed_hours, elapsed_minutes, elapsed_seconds, fraction_of_second
    };
    struct Token {
        Part part;
        std::string text;   // a literal's text, a digit's placeholder ('0', '#', '?'), an AM/PM pair
        int width = 0;      // an exponent's digits, a fraction of a second's digits
    };
    enum class Kind { number, date, general, text };
    struct Section {
        std::vector<Token> tokens;
        Kind kind = Kind::number;
        char condition = 0;  // '<', '>', '=', 'l' (<=), 'g' (>=), 'n' (<>); 0 without one
        double bound = 0;
        bool grouping = false;
        int scale = 0;    // thousands the value is divided by (trailing commas)
        int percent = 0;  // hundreds it is multiplied by
        bool chinese = false;
    };

    static Section parse_section(std::string_view code);
    const Section* section_for(double value, bool& sign) const;
    static std::string format_digits(const Section& section, double value);
    static std::string format_date(const Section& section, double value, bool date1904);
    std::vector<Section> sections_;
};

}  // namespace pagemill
