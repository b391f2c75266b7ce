#pragma once
// Numbers as the decimal digits a spreadsheet shows: 15 significant digits, rounded half up.
#include <string>

namespace pagemill {

// value × 10^exponent, each step by a power of ten a double holds exactly.
double scaled(double value, int exponent);

// `value` with at least `width` digits, zeros before.
std::string padded(long long value, int width);

// A non-negative finite number as decimal digits with the point after `point` of them (it may lie
// before the first or past the last): 15 significant digits, as spreadsheets keep them.
struct Decimal {
    std::string digits;
    int point = 1;

    explicit Decimal(double value);
    // Rounds half up to `decimals` places after the point.
    void round(int decimals);
    // The digits before the point without leading zeros: "" for zero.
    std::string whole() const;
    // The digit at `index` after the point (0 the first), '0' past the digits.
    char after_point(int index) const;
};

}  // namespace pagemill
