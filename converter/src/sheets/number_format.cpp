#include "sheets/number_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace pagemill {
namespace {

constexpr std::array<std::string_view, 12> month_names{"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> chinese_months{"一月", "二月", "三月", "四月",   "五月",   "六月",
                                                          "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr std::array<std::string_view, 7> weekday_names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> chinese_weekdays{"日", "一", "二", "三", "四", "五", "六"};

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0xc0) return 1;
    if (lead < 0xe0) return 2;
    if (lead < 0xf0) return 3;
    return 4;
}

bool starts_with_folded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string padded(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// value × 10^exponent, each step by a power of ten a double holds exactly.
double scaled(double value, int exponent) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    for (; exponent > 22; exponent -= 22) value *= 1e22;
    for (; exponent < -22; exponent += 22) value /= 1e22;
    return exponent >= 0 ? value * powers[exponent] : value / powers[-exponent];
}

// A non-negative finite number as decimal digits with the point after `point` of them (it may lie
// before the first or past the last): 15 significant digits, as spreadsheets keep them.
struct Decimal {
    std::string digits;
    int point = 1;

    explicit Decimal(double value) {
        if (value == 0) {
            digits.assign(15, '0');
            return;
        }
        int magnitude = static_cast<int>(std::floor(std::log10(value)));
        long long n = std::llround(scaled(value, 14 - magnitude));
        if (n >= 1'000'000'000'000'000) n = std::llround(scaled(value, 14 - ++magnitude));
        if (n < 100'000'000'000'000) n = std::llround(scaled(value, 14 - --magnitude));
        digits = std::to_string(n);
        point = magnitude + 1;
    }

    // Rounds half up to `decimals` places after the point.
    void round(int decimals) {
        int keep = point + decimals;
        if (keep < 0) {
            digits = "0";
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
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }

    // The digits before the point without leading zeros: "" for zero.
    std::string whole() const {
        std::string out;
        for (int i = 0; i < point; ++i) {
            char c = i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
            if (!out.empty() || c != '0') out.push_back(c);
        }
        return out;
    }

    char after_point(int index) const {
        int at = point + index;
        return at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(at)] : '0';
    }
};

// Days from 1970-01-01 to a civil date and back (the proleptic Gregorian calendar).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct CivilDate {
    long long year;
    unsigned month, day, weekday;  // weekday 0 = Sunday
};

CivilDate civil_from_days(long long z) {
    unsigned weekday = static_cast<unsigned>(((z % 7) + 11) % 7);
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d, weekday};
}

// A serial day number as a date. The 1900 system counts 1900-02-29, a day that never was, as
// spreadsheets always have; serial 0 is shown as "1900-01-00" as they show it.
CivilDate date_of(long long serial, bool date1904) {
    if (date1904) return civil_from_days(serial + days_from_civil(1904, 1, 1));
    if (serial >= 61) return civil_from_days(serial + days_from_civil(1899, 12, 30));
    if (serial == 60) return {1900, 2, 29, 3};
    if (serial == 0) return {1900, 1, 0, 6};
    CivilDate date = civil_from_days(serial + days_from_civil(1899, 12, 31));
    date.weekday = static_cast<unsigned>((serial % 7 + 6) % 7);  // serial 1 counts as a Sunday
    return date;
}

// Padding only aligns the sheet's columns.
std::string trimmed(std::string text) {
    std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Serials past 9999-12-31 are not dates.
constexpr double last_date_serial = 2958465.99999;

}  // namespace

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
    std::string digits = decimal.digits.substr(0, decimal.digits.find_last_not_of('0') + 1);
    int magnitude = decimal.point - 1;
    std::string out = value < 0 ? "-" : "";
    if (magnitude < -4 || magnitude >= 15) {
        out += digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
        out += magnitude < 0 ? "E-" : "E+";
        return out + padded(magnitude < 0 ? -magnitude : magnitude, 2);
    }
    if (decimal.point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-decimal.point), '0') + digits;
    if (static_cast<std::size_t>(decimal.point) >= digits.size()) return out + digits + std::string(decimal.point - digits.size(), '0');
    return out + digits.substr(0, static_cast<std::size_t>(decimal.point)) + "." + digits.substr(static_cast<std::size_t>(decimal.point));
}

NumberFormat::Section NumberFormat::parse_section(std::string_view code) {
    Section section;
    auto literal = [&](std::string_view text) {
        if (!section.tokens.empty() && section.tokens.back().part == Part::literal) section.tokens.back().text += text;
        else section.tokens.push_back({Part::literal, std::string(text)});
    };
    auto any_digit = [&] {
        return std::any_of(section.tokens.begin(), section.tokens.end(), [](const Token& t) { return t.part == Part::digit; });
    };
    auto is_placeholder = [](char c) { return c == '0' || c == '#' || c == '?'; };
    for (std::size_t i = 0; i < code.size();) {
        char c = code[i];
        char folded = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string_view rest = code.substr(i);
        if (c == '"') {
            std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) close = code.size();
            literal(code.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            // An escaped character; the space a character takes; a character repeated to fill the
            // cell's width, written once.
            std::size_t length = i + 1 < code.size() ? sequence_length(static_cast<unsigned char>(code[i + 1])) : 0;
            if (c == '_') literal(" ");
            else literal(code.substr(i + 1, length));
            i += 1 + length;
        } else if (c == '[') {
            std::size_t close = code.find(']', i);
            if (close == std::string_view::npos) close = code.size();
            std::string_view inner = code.substr(i + 1, close - i - 1);
            i = close + 1;
            if (inner.starts_with('$')) {
                std::size_t dash = inner.find('-');
                literal(inner.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1));
                if (dash == std::string_view::npos) continue;
                std::string locale(inner.substr(dash + 1));
                unsigned long id = std::strtoul(locale.c_str(), nullptr, 16);
                // The system's long date and time, which depend on the reader's settings.
                if (id == 0xf800) return parse_section("yyyy-mm-dd");
                if (id == 0xf400) return parse_section("h:mm:ss");
                section.chinese = section.chinese || (id & 0x3ff) == 0x04;
            } else if (!inner.empty() && (inner[0] == '<' || inner[0] == '>' || inner[0] == '=')) {
                std::size_t digits = 1;
                section.condition = inner[0];
                if (inner.size() > 1 && (inner[1] == '=' || inner[1] == '>')) {
                    section.condition = inner[1] == '>' ? 'n' : inner[0] == '<' ? 'l' : 'g';
                    digits = 2;
                }
                section.bound = std::strtod(std::string(inner.substr(digits)).c_str(), nullptr);
            } else if (!inner.empty() && std::all_of(inner.begin(), inner.end(), [&](char x) { return std::tolower(x) == std::tolower(inner[0]); })) {
                char unit = static_cast<char>(std::tolower(static_cast<unsigned char>(inner[0])));
                Part part = unit == 'h' ? Part::elapsed_hours : unit == 'm' ? Part::elapsed_minutes : Part::elapsed_seconds;
                if (unit == 'h' || unit == 'm' || unit == 's') section.tokens.push_back({part, {}, static_cast<int>(inner.size())});
            }
        } else if (is_placeholder(c)) {
            section.tokens.push_back({Part::digit, std::string(1, c)});
            ++i;
        } else if (c == '.') {
            bool after_seconds = !section.tokens.empty() &&
                                 (section.tokens.back().part == Part::second || section.tokens.back().part == Part::second2 ||
                                  section.tokens.back().part == Part::elapsed_seconds);
            std::size_t zeros = 0;
            while (after_seconds && i + 1 + zeros < code.size() && code[i + 1 + zeros] == '0') ++zeros;
            if (zeros > 0) section.tokens.push_back({Part::fraction_of_second, {}, static_cast<int>(std::min<std::size_t>(zeros, 3))});
            else section.tokens.push_back({Part::point, {}});
            i += 1 + zeros;
        } else if (c == ',') {
            std::size_t end = i;
            while (end < code.size() && code[end] == ',') ++end;
            if (end < code.size() && is_placeholder(code[end]) && any_digit()) section.grouping = true;
            else if (!section.tokens.empty() && section.tokens.back().part == Part::digit) section.scale += static_cast<int>(end - i);
            else literal(code.substr(i, end - i));
            i = end;
        } else if (c == '%') {
            ++section.percent;
            literal("%");
            ++i;
        } else if (folded == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-') && any_digit()) {
            std::size_t end = i + 2;
            while (end < code.size() && is_placeholder(code[end])) ++end;
            section.tokens.push_back({Part::exponent, std::string(1, code[i + 1]), static_cast<int>(std::max<std::size_t>(end - i - 2, 1))});
            i = end;
        } else if (c == '@') {
            section.tokens.push_back({Part::text, {}});
            ++i;
        } else if (starts_with_folded(rest, "general")) {
            section.tokens.push_back({Part::general, {}});
            i += 7;
        } else if (starts_with_folded(rest, "am/pm") || starts_with_folded(rest, "a/p") || rest.starts_with("上午/下午")) {
            std::size_t length = starts_with_folded(rest, "am/pm") ? 5 : starts_with_folded(rest, "a/p") ? 3 : std::string_view("上午/下午").size();
            section.tokens.push_back({Part::am_pm, std::string(rest.substr(0, length))});
            i += length;
        } else if (folded == 'y' || folded == 'm' || folded == 'd' || folded == 'h' || folded == 's' || folded == 'a') {
            std::size_t end = i;
            while (end < code.size() && std::tolower(static_cast<unsigned char>(code[end])) == folded) ++end;
            int n = static_cast<int>(end - i);
            if (folded == 'a' && n < 3) {
                literal(code.substr(i, end - i));
            } else {
                Part part = Part::literal;
                switch (folded) {
                    case 'y': part = n <= 2 ? Part::year2 : Part::year4; break;
                    case 'm': part = n == 1 ? Part::month : n == 2 ? Part::month2 : n == 3 ? Part::month_abbr : n == 4 ? Part::month_name : Part::month_letter; break;
                    case 'd': part = n == 1 ? Part::day : n == 2 ? Part::day2 : n == 3 ? Part::weekday_abbr : Part::weekday_name; break;
                    case 'h': part = n == 1 ? Part::hour : Part::hour2; break;
                    case 's': part = n == 1 ? Part::second : Part::second2; break;
                    default: part = Part::weekday_chinese; break;
                }
                section.tokens.push_back({part, {}, n});
            }
            i = end;
        } else {
            std::size_t length = sequence_length(static_cast<unsigned char>(c));
            literal(code.substr(i, length));
            i += length;
        }
    }
    // "m" and "mm" are minutes right after an hour or right before a second.
    auto is_date_part = [](Part p) { return p != Part::literal && p != Part::digit && p != Part::point && p != Part::exponent && p != Part::general && p != Part::text; };
    auto& tokens = section.tokens;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].part != Part::month && tokens[i].part != Part::month2) continue;
        auto before = std::find_if(tokens.rbegin() + static_cast<std::ptrdiff_t>(tokens.size() - i), tokens.rend(), [&](const Token& t) { return is_date_part(t.part); });
        auto after = std::find_if(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens.end(), [&](const Token& t) { return is_date_part(t.part); });
        bool hour_before = before != tokens.rend() && (before->part == Part::hour || before->part == Part::hour2 || before->part == Part::elapsed_hours);
        bool second_after = after != tokens.end() && (after->part == Part::second || after->part == Part::second2 || after->part == Part::elapsed_seconds);
        if (hour_before || second_after) tokens[i].part = tokens[i].part == Part::month ? Part::minute : Part::minute2;
    }
    auto has = [&](auto test) { return std::any_of(tokens.begin(), tokens.end(), test); };
    if (has([&](const Token& t) { return is_date_part(t.part); })) section.kind = Kind::date;
    else if (has([](const Token& t) { return t.part == Part::text; })) section.kind = Kind::text;
    else if (has([](const Token& t) { return t.part == Part::general; })) section.kind = Kind::general;
    // Fractions ("# ?/?") are shown as General numbers.
    auto slash = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.part == Part::literal && t.text.find('/') != std::string::npos; });
    if (section.kind == Kind::number && slash != tokens.end() && std::any_of(slash, tokens.end(), [](const Token& t) { return t.part == Part::digit; })) {
        section.kind = Kind::general;
        tokens = {{Part::general, {}}};
    }
    return section;
}

NumberFormat::NumberFormat(std::string_view code) {
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= code.size(); ++i) {
        if (i < code.size()) {
            char c = code[i];
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '\\' || c == '_' || c == '*') {
                ++i;
                continue;
            }
            if (c == '[') {
                std::size_t close = code.find(']', i);
                i = close == std::string_view::npos ? code.size() - 1 : close;
                continue;
            }
            if (c != ';') continue;
        }
        sections_.push_back(parse_section(code.substr(start, i - start)));
        start = i + 1;
    }
}

const NumberFormat::Section* NumberFormat::section_for(double value, bool& sign) const {
    std::vector<const Section*> numeric;
    for (const Section& s : sections_)
        if (s.kind != Kind::text && numeric.size() < 3) numeric.push_back(&s);
    sign = value < 0;
    if (numeric.empty()) return nullptr;
    bool conditional = std::any_of(numeric.begin(), numeric.end(), [](const Section* s) { return s->condition != 0; });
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
    if (numeric.size() == 1) return numeric[0];
    sign = false;
    if (value < 0) return numeric[1];
    if (value == 0 && numeric.size() == 3) return numeric[2];
    return numeric[0];
}

std::string NumberFormat::format_digits(const Section& section, double value) {
    value *= std::pow(100.0, section.percent);
    value /= std::pow(1000.0, section.scale);
    const auto& tokens = section.tokens;
    auto exponent_at = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.part == Part::exponent; });
    auto point_at = std::find_if(tokens.begin(), exponent_at, [](const Token& t) { return t.part == Part::point; });
    auto count_digits = [](auto from, auto to) {
        return static_cast<int>(std::count_if(from, to, [](const Token& t) { return t.part == Part::digit; }));
    };
    int whole_places = count_digits(tokens.begin(), point_at);
    int decimals = count_digits(point_at, exponent_at);
    if (whole_places + decimals == 0) {
        std::string out;
        for (const Token& t : tokens)
            if (t.part == Part::literal) out += t.text;
        return out;
    }
    Decimal decimal(value);
    long long exponent = 0;
    if (exponent_at != tokens.end() && value != 0) {
        int places = std::max(whole_places, 1);
        long long magnitude = decimal.point - 1;
        bool engineering = whole_places > 1 && std::find_if(tokens.begin(), point_at, [](const Token& t) { return t.part == Part::digit; })->text == "#";
        if (engineering) exponent = (magnitude >= 0 ? magnitude : magnitude - places + 1) / places * places;
        else exponent = magnitude - places + 1;
        decimal.point = static_cast<int>(magnitude - exponent + 1);
        decimal.round(decimals);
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
    for (auto t = exponent_at; t != point_at && last_shown >= 0;) {
        --t;
        if (t->part != Part::digit) continue;
        if (t->text == "0" || decimal.after_point(last_shown) != '0') break;
        --last_shown;
    }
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

std::string NumberFormat::format_date(const Section& section, double serial, bool date1904) {
    int fraction_digits = 0;
    bool twelve_hours = false;
    for (const Token& t : section.tokens) {
        if (t.part == Part::fraction_of_second) fraction_digits = std::max(fraction_digits, t.width);
        if (t.part == Part::am_pm) twelve_hours = true;
    }
    long long per_second = 1;
    for (int i = 0; i < fraction_digits; ++i) per_second *= 10;
    long long ticks = std::llround(serial * 86400.0 * static_cast<double>(per_second));
    long long total_seconds = ticks / per_second;
    long long fraction = ticks % per_second;
    long long day_seconds = total_seconds % 86400;
    CivilDate date = date_of(total_seconds / 86400, date1904);
    long long hour = day_seconds / 3600;
    long long minute = day_seconds / 60 % 60;
    long long second = day_seconds % 60;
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
            case Part::elapsed_hours: out += padded(total_seconds / 3600, t.width); break;
            case Part::elapsed_minutes: out += padded(total_seconds / 60, t.width); break;
            case Part::elapsed_seconds: out += padded(total_seconds, t.width); break;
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

std::string NumberFormat::number(double value, bool date1904) const {
    if (!std::isfinite(value)) return "#NUM!";
    bool sign = false;
    const Section* section = section_for(value, sign);
    if (!section) return general_number(value);
    std::string out;
    switch (section->kind) {
        case Kind::date:
            if (value < 0 || value > last_date_serial) return general_number(value);
            return trimmed(format_date(*section, value, date1904));
        case Kind::general:
            for (const Token& t : section->tokens) {
                if (t.part == Part::literal) out += t.text;
                else if (t.part == Part::general) out += general_number(std::fabs(value));
            }
            break;
        case Kind::number: out = format_digits(*section, std::fabs(value)); break;
        case Kind::text: break;
    }
    bool nonzero = std::any_of(out.begin(), out.end(), [](char c) { return c >= '1' && c <= '9'; });
    return trimmed(sign && nonzero ? "-" + out : out);
}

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
