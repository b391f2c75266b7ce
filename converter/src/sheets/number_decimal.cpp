/*
 * Splits a double into 15 decimal digits and a point position, so that rounding and display work
 * on characters instead of binary fractions. The constructor scales the value to a 15-digit
 * integer; round then shortens digits and may move point, and whole and after_point read the two
 * sides.
 */
#include "sheets/number_decimal.h"

#include <cmath>

namespace pagemill {

double scaled(double value, int exponent) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    for (; exponent > 22; exponent -= 22) value *= 1e22;
    for (; exponent < -22; exponent += 22) value /= 1e22;
    // Divides for negative exponents because 1e-1 and its like have no exact double.
    return exponent >= 0 ? value * powers[exponent] : value / powers[-exponent];
}

std::string padded(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

Decimal::Decimal(double value) {
    if (value == 0) {
        digits.assign(15, '0');
        return;
    }
    int magnitude = static_cast<int>(std::floor(std::log10(value)));
    long long n = std::llround(scaled(value, 14 - magnitude));
    // Corrects a magnitude that is one off, and a value that rounds up to 16 digits:
    // 999999999999999.9 becomes 10^15 and is scaled again.
    if (n >= 1'000'000'000'000'000) n = std::llround(scaled(value, 14 - ++magnitude));
    if (n < 100'000'000'000'000) n = std::llround(scaled(value, 14 - --magnitude));
    digits = std::to_string(n);
    point = magnitude + 1;
}

void Decimal::round(int decimals) {
    // The count of digits that stay: 12.345 to 2 places keeps 4, and the fifth, '5', turns 1234
    // into 1235.
    int keep = point + decimals;
    if (keep < 0) {
        digits.assign(1, '0');
        point = 1;
        return;
    }
    if (static_cast<std::size_t>(keep) >= digits.size()) return;
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
    } else {
        // Reached when each kept digit was 9, or none was kept: 9.96 to one place goes from 99 to
        // 100 with point 2, that is 10.0.
        digits.insert(digits.begin(), '1');
        ++point;
    }
}

std::string Decimal::whole() const {
    std::string out;
    for (int i = 0; i < point; ++i) {
        char c = i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
        if (!out.empty() || c != '0') out.push_back(c);
    }
    return out;
}

char Decimal::after_point(int index) const {
    int at = point + index;
    return at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(at)] : '0';
}

}  // namespace pagemill
