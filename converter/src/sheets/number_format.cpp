// A cell's value through its number format's sections: digits, dates and times, text.
#include "sheets/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sheets/number_calendar.h"
#include "sheets/number_decimal.h"

namespace pagemill {
namespace {

// Indexed by month - 1; the weekday tables take the weekday as it is, with 0 for Sunday.
constexpr std::array<std::string_view, 12> month_names{"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> chinese_months{"一月", "二月", "三月", "四月",   "五月",   "六月",
                                                          "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr std::array<std::string_view, 7> weekday_names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> chinese_weekdays{"日", "一", "二", "三", "四", "五", "六"};

// Padding only aligns the sheet's columns.
std::string trimmed(std::string text) {
    std::size_t end = text.find_last_not_of(' ');
    // A string of spaces only has no last non-space, so it is erased from position 0 and ends up
    // empty.
    text.erase(end == std::string::npos ? 0 : end + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

// The views point at string literals and stay valid for the whole run. An id without a case of its
// own, 0 included, is read as General.
std::string_view builtin_number_format(unsigned id) {
    switch (id) {
        case 1: return "0";
        case 2: return "0.00";
        case 3: return "#,##0";
        case 4: return "#,##0.00";
        case 5: return "\"¥\"#,##0;\"¥\"\\-#,##0";
        case 6: return "\"¥\"#,##0;[Red]\"¥\"\\-#,##0";
        case 7: return "\"¥\"#,##0.00;\"¥\"\\-#,##0.00";
        case 8: return "\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00";
        case 9: return "0%";
        case 10: return "0.00%";
        case 11: return "0.00E+00";
        case 12: return "# ?/?";
        case 13: return "# ??" "/??";
        case 14: return "yyyy-mm-dd";
        case 15: return "d-mmm-yy";
        case 16: return "d-mmm";
        case 17: return "mmm-yy";
        case 18: return "h:mm AM/PM";
        case 19: return "h:mm:ss AM/PM";
        case 20: return "h:mm";
        case 21: return "h:mm:ss";
        case 22: return "yyyy-mm-dd h:mm";
        case 27:
        case 36:
        case 50:
        case 52:
        case 57: return "yyyy\"年\"m\"月\"";
        case 28:
        case 29:
        case 51:
        case 53:
        case 54:
        case 58: return "m\"月\"d\"日\"";
        case 30: return "m-d-yy";
        case 31: return "yyyy\"年\"m\"月\"d\"日\"";
        case 32: return "h\"时\"mm\"分\"";
        case 33: return "h\"时\"mm\"分\"ss\"秒\"";
        case 34:
        case 55: return "上午/下午h\"时\"mm\"分\"";
        case 35:
        case 56: return "上午/下午h\"时\"mm\"分\"ss\"秒\"";
        case 37: return "#,##0 ;(#,##0)";
        case 38: return "#,##0 ;[Red](#,##0)";
        case 39: return "#,##0.00;(#,##0.00)";
        case 40: return "#,##0.00;[Red](#,##0.00)";
        case 41: return "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)";
        case 42: return "_ \"¥\"* #,##0_ ;_ \"¥\"* \\-#,##0_ ;_ \"¥\"* \"-\"_ ;_ @_ ";
        case 43: return "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)";
        case 44: return "_ \"¥\"* #,##0.00_ ;_ \"¥\"* \\-#,##0.00_ ;_ \"¥\"* \"-\"??_ ;_ @_ ";
        case 45: return "mm:ss";
        case 46: return "[h]:mm:ss";
        case 47: return "mm:ss.0";
        case 48: return "##0.0E+0";
        case 49: return "@";
        default: return "General";
    }
}

std::string general_number(double value) {
    if (!std::isfinite(value)) return "#NUM!";
    if (value == 0) return "0";
    Decimal decimal(std::fabs(value));
    // Drops trailing zeros. The value is not zero here, so at least one digit remains.
    std::string digits = decimal.digits.substr(0, decimal.digits.find_last_not_of('0') + 1);
    int magnitude = decimal.point - 1;
    std::string out = value < 0 ? "-" : "";
    // Very small and very large values take the scientific form, with an exponent of at least two
    // digits: 0.00001 has magnitude -5 and gives 1E-05, while 0.0001 stays as it is.
    if (magnitude < -4 || magnitude >= 15) {
        out += digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
        out += magnitude < 0 ? "E-" : "E+";
        return out + padded(magnitude < 0 ? -magnitude : magnitude, 2);
    }
    // The point lies before, after or among the digits. 0.05 has digits "5" and point -1, so one
    // zero follows "0."; 1200 has digits "12" and point 4, so two zeros are appended; 12.5 is cut
    // after two digits.
    if (decimal.point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-decimal.point), '0') + digits;
    if (static_cast<std::size_t>(decimal.point) >= digits.size()) return out + digits + std::string(decimal.point - digits.size(), '0');
    return out + digits.substr(0, static_cast<std::size_t>(decimal.point)) + "." + digits.substr(static_cast<std::size_t>(decimal.point));
}

// Picks the section for a value and tells the caller through `sign` whether it must write the
// minus itself. Returns null when there is no numeric section or no condition holds; number() then
// falls back to general_number. Only the first three sections that are not text are considered.
const NumberFormat::Section* NumberFormat::section_for(double value, bool& sign) const {
    std::vector<const Section*> numeric;
    for (const Section& s : sections_)
        if (s.kind != Kind::text && numeric.size() < 3) numeric.push_back(&s);
    sign = value < 0;
    if (numeric.empty()) return nullptr;
    bool conditional = std::any_of(numeric.begin(), numeric.end(), [](const Section* s) { return s->condition != 0; });
    // With conditions, the first section that holds wins, so their order matters. A section
    // without one takes whatever reaches it: in [<100]0;0.0 the value 250 fails the first test and
    // uses the second section.
    if (conditional) {
        for (const Section* s : numeric) {
            bool holds = false;
            switch (s->condition) {
                case '<': holds = value < s->bound; break;
                case '>': holds = value > s->bound; break;
                case '=': holds = value == s->bound; break;
                case 'l': holds = value <= s->bound; break;
                case 'g': holds = value >= s->bound; break;
                case 'n': holds = value != s->bound; break;
                default: holds = true; break;
            }
            if (!holds) continue;
            // A section for numbers below zero writes its own sign.
            if ((s->condition == '<' || s->condition == 'l') && s->bound <= 0) sign = false;
            return s;
        }
        return nullptr;
    }
    // A single section serves negative values too, and sign stays set for them so that number()
    // puts the minus in front.
    if (numeric.size() == 1) return numeric[0];
    // With two or more sections the second one shows negatives in its own way: -5 through 0;(0)
    // gives (5), with no minus added. Zero uses the first section unless there is a third.
    sign = false;
    if (value < 0) return numeric[1];
    if (value == 0 && numeric.size() == 3) return numeric[2];
    return numeric[0];
}

// Expects a value that is not negative; number() passes the absolute value. A first pass over the
// tokens counts the placeholders, the digits are then rounded to that many decimals, and a last
// pass writes literals and digits in token order.
std::string NumberFormat::format_digits(const Section& section, double value) {
    value = scaled(value, 2 * section.percent);  // by 100 a percent sign
    value = scaled(value, -3 * section.scale);   // by 1000 a trailing comma
    const auto& tokens = section.tokens;
    auto exponent_at = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.part == Part::exponent; });
    // The search stops at the exponent. Without a point, point_at equals exponent_at, so the
    // decimals range is empty and the count is 0.
    auto point_at = std::find_if(tokens.begin(), exponent_at, [](const Token& t) { return t.part == Part::point; });
    auto count_digits = [](auto from, auto to) {
        return static_cast<int>(std::count_if(from, to, [](const Token& t) { return t.part == Part::digit; }));
    };
    int whole_places = count_digits(tokens.begin(), point_at);
    int decimals = count_digits(point_at, exponent_at);
    // A section without placeholders shows only its literals, whatever the value.
    if (whole_places + decimals == 0) {
        std::string out;
        for (const Token& t : tokens)
            if (t.part == Part::literal) out += t.text;
        return out;
    }
    Decimal decimal(value);
    long long exponent = 0;
    // Zero has no magnitude to scale by, so it takes the plain branch and keeps exponent 0.
    if (exponent_at != tokens.end() && value != 0) {
        int places = std::max(whole_places, 1);
        long long magnitude = decimal.point - 1;
        bool engineering = whole_places > 1 && std::find_if(tokens.begin(), point_at, [](const Token& t) { return t.part == Part::digit; })->text == "#";
        // Engineering form, as in ##0.0E+0, keeps the exponent a multiple of the whole places:
        // 12345 has magnitude 4, so the exponent is 3 and the result 12.3E+3. Below zero, the
        // added 1 - places makes the division round down: magnitude -1 gives exponent -3.
        if (engineering) exponent = (magnitude >= 0 ? magnitude : magnitude - places + 1) / places * places;
        else exponent = magnitude - places + 1;
        decimal.point = static_cast<int>(magnitude - exponent + 1);
        decimal.round(decimals);
        // Rounding can carry into one more whole digit, which is then moved into the exponent:
        // 9.996 in 0.00E+00 rounds to 10.00 and becomes 1.00E+01. In engineering form the step is
        // `places`, so 999.96 in ##0.0E+0 becomes 1.0E+3.
        if (decimal.point > places) {
            int shift = engineering ? places : decimal.point - places;
            decimal.point -= shift;
            exponent += shift;
        }
    } else {
        decimal.round(decimals);
    }
    std::string whole = decimal.whole();
    std::string out;
    int placeholder = 0;  // whole-number placeholders written so far
    int decimal_index = 0;
    // Trailing zeros of the decimals that '#' drops and '?' turns into spaces.
    int last_shown = decimals - 1;
    // Walks back from the last decimal and stops at a '0' placeholder or a nonzero digit. For 1.5
    // in 0.0## the two '#' are passed over and last_shown ends at 0; if it reaches -1, no decimal
    // digit is written.
    for (auto t = exponent_at; t != point_at && last_shown >= 0;) {
        --t;
        if (t->part != Part::digit) continue;
        if (t->text == "0" || decimal.after_point(last_shown) != '0') break;
        --last_shown;
    }
    // from_right counts the whole digits still to come, so a comma follows a digit with 3, 6 and
    // so on after it: 1234567 becomes 1,234,567.
    auto put_whole_digit = [&](char digit, int from_right) {
        out.push_back(digit);
        if (section.grouping && from_right > 0 && from_right % 3 == 0 && digit != ' ') out.push_back(',');
    };
    for (auto t = tokens.begin(); t != tokens.end(); ++t) {
        if (t->part == Part::literal) {
            out += t->text;
        } else if (t->part == Part::point) {
            out.push_back('.');
        } else if (t->part == Part::exponent) {
            out += 'E';
            if (exponent < 0) out += '-';
            else if (t->text == "+") out += '+';
            out += padded(exponent < 0 ? -exponent : exponent, t->width);
        } else if (t->part == Part::digit && t < point_at) {
            int from_right = whole_places - 1 - placeholder;
            int length = static_cast<int>(whole.size());
            // The first placeholder also writes the digits that have no placeholder of their own:
            // 12345 in 00-00 gives 123-45. If the number is shorter, '0' pads with a zero, '?'
            // with a space and '#' with nothing.
            if (placeholder == 0)
                for (int r = length - 1; r > from_right; --r) put_whole_digit(whole[static_cast<std::size_t>(length - 1 - r)], r);
            if (from_right < length) put_whole_digit(whole[static_cast<std::size_t>(length - 1 - from_right)], from_right);
            else if (t->text == "0") put_whole_digit('0', from_right);
            else if (t->text == "?") out.push_back(' ');
            ++placeholder;
        } else if (t->part == Part::digit && t < exponent_at) {
            if (decimal_index <= last_shown) out.push_back(decimal.after_point(decimal_index));
            else if (t->text == "?") out.push_back(' ');
            ++decimal_index;
        }
    }
    return out;
}

// Expects a serial from 0 to last_date_serial, which number() checks first; the divisions and
// remainders below rely on a value that is not negative.
std::string NumberFormat::format_date(const Section& section, double serial, bool date1904) {
    int fraction_digits = 0;
    bool twelve_hours = false;
    for (const Token& t : section.tokens) {
        if (t.part == Part::fraction_of_second) fraction_digits = std::max(fraction_digits, t.width);
        if (t.part == Part::am_pm) twelve_hours = true;
    }
    long long per_second = 1;
    for (int i = 0; i < fraction_digits; ++i) per_second *= 10;
    // Rounds once, to the smallest unit counted, and derives all fields from the result, so a
    // carry reaches each of them. With no fraction token, 0.999999 is 86399.91 seconds, rounds to
    // 86400 and shows as 0:00 of the next day, not as second 60.
    long long ticks = std::llround(serial * 86400.0 * static_cast<double>(per_second));
    long long total_seconds = ticks / per_second;
    long long fraction = ticks % per_second;
    long long day_seconds = total_seconds % 86400;
    CivilDate date = date_of(total_seconds / 86400, date1904);
    long long hour = day_seconds / 3600;
    long long minute = day_seconds / 60 % 60;
    long long second = day_seconds % 60;
    // On a twelve-hour clock both hour 0 and hour 12 are shown as 12.
    long long shown_hour = twelve_hours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    std::string out;
    for (const Token& t : section.tokens) {
        switch (t.part) {
            case Part::literal: out += t.text; break;
            case Part::year2: out += padded(date.year % 100, 2); break;
            case Part::year4: out += padded(date.year, 4); break;
            case Part::month: out += std::to_string(date.month); break;
            case Part::month2: out += padded(date.month, 2); break;
            case Part::month_abbr:
                out += section.chinese ? std::to_string(date.month) + "月" : std::string(month_names[date.month - 1].substr(0, 3));
                break;
            case Part::month_name: out += section.chinese ? chinese_months[date.month - 1] : month_names[date.month - 1]; break;
            case Part::month_letter:
                out += section.chinese ? chinese_months[date.month - 1] : month_names[date.month - 1].substr(0, 1);
                break;
            case Part::day: out += std::to_string(date.day); break;
            case Part::day2: out += padded(date.day, 2); break;
            case Part::weekday_abbr:
                out += section.chinese ? "周" + std::string(chinese_weekdays[date.weekday]) : std::string(weekday_names[date.weekday].substr(0, 3));
                break;
            case Part::weekday_name:
                out += section.chinese ? "星期" + std::string(chinese_weekdays[date.weekday]) : std::string(weekday_names[date.weekday]);
                break;
            case Part::weekday_chinese: out += (t.width > 3 ? "星期" : "") + std::string(chinese_weekdays[date.weekday]); break;
            case Part::hour: out += std::to_string(shown_hour); break;
            case Part::hour2: out += padded(shown_hour, 2); break;
            case Part::minute: out += std::to_string(minute); break;
            case Part::minute2: out += padded(minute, 2); break;
            case Part::second: out += std::to_string(second); break;
            case Part::second2: out += padded(second, 2); break;
            // Elapsed units count from serial 0 and do not wrap at a day: 1.5 in [h]:mm gives
            // 36:00.
            case Part::elapsed_hours: out += padded(total_seconds / 3600, t.width); break;
            case Part::elapsed_minutes: out += padded(total_seconds / 60, t.width); break;
            case Part::elapsed_seconds: out += padded(total_seconds, t.width); break;
            // The fraction is padded to the widest token's digits before it is cut, so leading
            // zeros survive: 5 hundredths are "05". A narrower token cuts digits off and does not
            // round.
            case Part::fraction_of_second: out += "." + padded(fraction, fraction_digits).substr(0, static_cast<std::size_t>(t.width)); break;
            case Part::am_pm: {
                bool morning = hour < 12;
                if (t.text == "上午/下午" || section.chinese) out += morning ? "上午" : "下午";
                else if (t.text.size() == 3) out += t.text[morning ? 0 : 2];
                else out += morning ? "AM" : "PM";
                break;
            }
            default: break;
        }
    }
    return out;
}

// Chooses a section, formats the value by the section's kind, then adds the minus and trims the
// padding. Infinities and NaN are answered first, since the comparisons and roundings that follow
// need a finite value.
std::string NumberFormat::number(double value, bool date1904) const {
    if (!std::isfinite(value)) return "#NUM!";
    bool sign = false;
    const Section* section = section_for(value, sign);
    if (!section) return general_number(value);
    std::string out;
    switch (section->kind) {
        case Kind::date:
            // A value outside the range of dates is shown as a plain number, and general_number
            // writes its sign itself.
            if (value < 0 || value > last_date_serial) return general_number(value);
            return trimmed(format_date(*section, value, date1904));
        case Kind::general:
            for (const Token& t : section->tokens) {
                // Takes the absolute value, because the minus is added below when sign asks for
                // it.
                if (t.part == Part::literal) out += t.text;
                else if (t.part == Part::general) out += general_number(std::fabs(value));
            }
            break;
        case Kind::number: out = format_digits(*section, std::fabs(value)); break;
        case Kind::text: break;
    }
    // Avoids a minus before a result that rounded to zero: -0.001 in 0.00 gives 0.00.
    bool nonzero = std::any_of(out.begin(), out.end(), [](char c) { return c >= '1' && c <= '9'; });
    return trimmed(sign && nonzero ? "-" + out : out);
}

// The first text section frames the value with its literals, each text token standing for the
// whole value. Without such a section the value comes back unchanged, its outer spaces included;
// otherwise the result is trimmed.
std::string NumberFormat::text(std::string_view value) const {
    auto section = std::find_if(sections_.begin(), sections_.end(), [](const Section& s) { return s.kind == Kind::text; });
    if (section == sections_.end()) return std::string(value);
    std::string out;
    for (const Token& t : section->tokens) {
        if (t.part == Part::literal) out += t.text;
        else if (t.part == Part::text) out += value;
    }
    return trimmed(std::move(out));
}

}  // namespace pagemill
