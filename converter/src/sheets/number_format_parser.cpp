// Number format codes read into their sections: each section's condition, and its tokens of
// digits, dates, times, text and literals.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "sheets/number_format.h"

namespace pagemill {
namespace {

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t sequence_length(unsigned char lead) {
    // ASCII and a stray continuation byte (0x80 to 0xbf) both count as one, so a scan over
    // malformed text still moves forward.
    if (lead < 0xc0) return 1;
    if (lead < 0xe0) return 2;
    if (lead < 0xf0) return 3;
    return 4;
}

// Only `text` is folded, so `prefix` must be given in lower case.
bool starts_with_folded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

// One pass turns the code into tokens; a second settles which "m" tokens are minutes, since that
// depends on the tokens on both sides; the kind is then chosen from the finished list. The branch
// order matters: longer words such as "am/pm" are tried before single date letters.
NumberFormat::Section NumberFormat::parse_section(std::string_view code) {
    Section section;
    // Neighbouring literals are joined into one token, so "\k\g" ends up as the single literal
    // "kg".
    auto literal = [&](std::string_view text) {
        if (!section.tokens.empty() && section.tokens.back().part == Part::literal) section.tokens.back().text += text;
        else section.tokens.push_back({Part::literal, std::string(text)});
    };
    // Tells a comma or an "E+" inside a number from one that is plain text before it.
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
            // A quote left open takes the rest of the code as its text.
            if (close == std::string_view::npos) close = code.size();
            literal(code.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            // An escaped character; the space a character takes; a character repeated to fill the
            // cell's width, written once.
            std::size_t length = i + 1 < code.size() ? sequence_length(static_cast<unsigned char>(code[i + 1])) : 0;
            // "_)" gives one space, and the ")" itself is passed over below.
            if (c == '_') literal(" ");
            else literal(code.substr(i + 1, length));
            // The whole UTF-8 sequence is skipped, so the escaped character is never read as a
            // format letter.
            i += 1 + length;
        } else if (c == '[') {
            std::size_t close = code.find(']', i);
            if (close == std::string_view::npos) close = code.size();
            std::string_view inner = code.substr(i + 1, close - i - 1);
            i = close + 1;
            if (inner.starts_with('$')) {
                std::size_t dash = inner.find('-');
                // The currency symbol lies between "$" and the dash: "[$€-407]" gives "€", and
                // "[$-804]" gives an empty literal.
                literal(inner.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1));
                if (dash == std::string_view::npos) continue;
                std::string locale(inner.substr(dash + 1));
                // The locale is hexadecimal. The two system ids return at once, so their fixed
                // code replaces the whole section, including tokens already read.
                unsigned long id = std::strtoul(locale.c_str(), nullptr, 16);
                // The system's long date and time, which depend on the reader's settings.
                if (id == 0xf800) return parse_section("yyyy-mm-dd");
                if (id == 0xf400) return parse_section("h:mm:ss");
                // The low ten bits hold the primary language: 0x804 & 0x3ff is 0x04, Chinese. Once
                // set, a later locale in the section does not clear it.
                section.chinese = section.chinese || (id & 0x3ff) == 0x04;
            } else if (!inner.empty() && (inner[0] == '<' || inner[0] == '>' || inner[0] == '=')) {
                std::size_t digits = 1;
                section.condition = inner[0];
                if (inner.size() > 1 && (inner[1] == '=' || inner[1] == '>')) {
                    // "[>=100]" gives 'g' and a bound of 100; "[<>0]" gives 'n' and 0.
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
            // A point directly after seconds starts their fraction if zeros follow; otherwise it
            // is a decimal point.
            bool after_seconds = !section.tokens.empty() &&
                                 (section.tokens.back().part == Part::second || section.tokens.back().part == Part::second2 ||
                                  section.tokens.back().part == Part::elapsed_seconds);
            std::size_t zeros = 0;
            while (after_seconds && i + 1 + zeros < code.size() && code[i + 1 + zeros] == '0') ++zeros;
            // All the zeros are consumed but the width stops at 3, so "ss.0000" still shows
            // thousandths.
            if (zeros > 0) section.tokens.push_back({Part::fraction_of_second, {}, static_cast<int>(std::min<std::size_t>(zeros, 3))});
            else section.tokens.push_back({Part::point, {}});
            i += 1 + zeros;
        } else if (c == ',') {
            std::size_t end = i;
            while (end < code.size() && code[end] == ',') ++end;
            // In "#,##0" the comma has a digit before it and a placeholder after it, so it groups
            // thousands. In "0,," the run ends the code right after a digit, so the scale grows by
            // 2. Before any digit, commas are plain text.
            if (end < code.size() && is_placeholder(code[end]) && any_digit()) section.grouping = true;
            else if (!section.tokens.empty() && section.tokens.back().part == Part::digit) section.scale += static_cast<int>(end - i);
            else literal(code.substr(i, end - i));
            i = end;
        } else if (c == '%') {
            // The sign is counted and also shown. A quoted or escaped "%" goes through the
            // branches above and does not scale the value.
            ++section.percent;
            literal("%");
            ++i;
        } else if (folded == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-') && any_digit()) {
            std::size_t end = i + 2;
            while (end < code.size() && is_placeholder(code[end])) ++end;
            // "0.00E+00" gives the sign "+" and a width of 2. The placeholders after the sign are
            // consumed here, so they don't become digits of the mantissa; with none, the width is
            // 1.
            section.tokens.push_back({Part::exponent, std::string(1, code[i + 1]), static_cast<int>(std::max<std::size_t>(end - i - 2, 1))});
            i = end;
        } else if (c == '@') {
            section.tokens.push_back({Part::text, {}});
            ++i;
        } else if (starts_with_folded(rest, "general")) {
            section.tokens.push_back({Part::general, {}});
            i += 7;
        } else if (starts_with_folded(rest, "am/pm") || starts_with_folded(rest, "a/p") || rest.starts_with("上午/下午")) {
            // Matched before the letters below, which would otherwise read the "m" of "am/pm" as a
            // month. The pair keeps the spelling and case of the code.
            std::size_t length = starts_with_folded(rest, "am/pm") ? 5 : starts_with_folded(rest, "a/p") ? 3 : std::string_view("上午/下午").size();
            section.tokens.push_back({Part::am_pm, std::string(rest.substr(0, length))});
            i += length;
        } else if (folded == 'y' || folded == 'm' || folded == 'd' || folded == 'h' || folded == 's' || folded == 'a') {
            // A run of one letter, in either case, makes a single token whose length picks the
            // form: "d" is the day, "dddd" the weekday's name.
            std::size_t end = i;
            while (end < code.size() && std::tolower(static_cast<unsigned char>(code[end])) == folded) ++end;
            int n = static_cast<int>(end - i);
            // One or two "a" are ordinary text; only "aaa" and longer ask for the Chinese weekday.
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
            // Whatever has no meaning in a code stands for itself, taken as a whole UTF-8 sequence
            // so that no character is split.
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
        // This reverse iterator starts at token i - 1 and equals rend() when i is 0. Literals such
        // as ":" are stepped over in both directions.
        auto before = std::find_if(tokens.rbegin() + static_cast<std::ptrdiff_t>(tokens.size() - i), tokens.rend(), [&](const Token& t) { return is_date_part(t.part); });
        auto after = std::find_if(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens.end(), [&](const Token& t) { return is_date_part(t.part); });
        bool hour_before = before != tokens.rend() && (before->part == Part::hour || before->part == Part::hour2 || before->part == Part::elapsed_hours);
        bool second_after = after != tokens.end() && (after->part == Part::second || after->part == Part::second2 || after->part == Part::elapsed_seconds);
        // In "yyyy-mm-dd hh:mm" the first "mm" sits between a year and a day and stays a month;
        // the second follows an hour and becomes minutes. Changing it in place means a further
        // "mm" sees minutes before it, not an hour.
        if (hour_before || second_after) tokens[i].part = tokens[i].part == Part::month ? Part::minute : Part::minute2;
    }
    auto has = [&](auto test) { return std::any_of(tokens.begin(), tokens.end(), test); };
    // Date parts outrank "@", and "@" outranks General; a section with none of them, even an empty
    // one, stays a number.
    if (has([&](const Token& t) { return is_date_part(t.part); })) section.kind = Kind::date;
    else if (has([](const Token& t) { return t.part == Part::text; })) section.kind = Kind::text;
    else if (has([](const Token& t) { return t.part == Part::general; })) section.kind = Kind::general;
    // Fractions ("# ?/?") are shown as General numbers.
    auto slash = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.part == Part::literal && t.text.find('/') != std::string::npos; });
    // A digit must follow the slash, so a unit as in 0"km/h" remains a number. Dates with slashes
    // already have their kind and are not affected.
    if (section.kind == Kind::number && slash != tokens.end() && std::any_of(slash, tokens.end(), [](const Token& t) { return t.part == Part::digit; })) {
        section.kind = Kind::general;
        // The literals go too, leaving General as the only token.
        tokens = {{Part::general, {}}};
    }
    return section;
}

// Splits the code at semicolons outside quotes, escapes and brackets, and parses each piece. The
// loop runs one step past the last character so that the end of the code closes the last section.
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
                // An unclosed bracket jumps to the last character; the loop's increment then
                // reaches the end and closes the section.
                i = close == std::string_view::npos ? code.size() - 1 : close;
                continue;
            }
            if (c != ';') continue;
        }
        // Empty pieces are kept because a section's position counts: "0;;@" gives three, the
        // middle one without tokens.
        sections_.push_back(parse_section(code.substr(start, i - start)));
        start = i + 1;
    }
}

}  // namespace pagemill
