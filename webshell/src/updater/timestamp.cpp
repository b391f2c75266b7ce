// RFC 3339 date-times: YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM).
#include <chrono>

#include "webshell/updater.h"

namespace webshell::updater {
namespace {

// Parses a date-time strictly from left to right, without skipping spaces. Each Reader method
// consumes characters from `text_` at `pos_` and reports whether it found what it wanted, so
// parse_rfc3339 can chain the calls in field order and stop at the first mismatch. Ranges are
// checked after the fields are read, because the digits alone would admit a month 13. The Reader
// only views the text, which must outlive it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool digits(std::size_t count, unsigned& out) {
        // `pos_` never passes the end, so this subtraction cannot wrap around.
        if (text_.size() - pos_ < count) return false;
        unsigned value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            char c = text_[pos_ + i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        pos_ += count;
        out = value;
        return true;
    }
    // The next character, taken when it is one of `choices`.
    char take(std::string_view choices) {
        if (pos_ == text_.size() || choices.find(text_[pos_]) == std::string_view::npos) return 0;
        return text_[pos_++];
    }
    // Up to nine digits as nanoseconds; digits beyond the ninth are dropped.
    bool fraction(std::uint32_t& nanos) {
        std::size_t start = pos_;
        // `scale` is the worth of the latest digit in nanoseconds: for ".25", 2 adds 200,000,000
        // and 5 adds 50,000,000. Once it reaches 1, later digits are consumed without being
        // counted.
        std::uint32_t value = 0, scale = 1'000'000'000;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (scale > 1) {
                scale /= 10;
                value += static_cast<std::uint32_t>(text_[pos_] - '0') * scale;
            }
            ++pos_;
        }
        nanos = value;
        return pos_ > start;
    }
    bool at_end() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

Result<Timestamp> Timestamp::parse_rfc3339(std::string_view text) {
    auto fail = [&] { return error("\"" + std::string(text) + "\" is not an RFC 3339 date-time"); };
    Reader in(text);
    Timestamp t;
    unsigned year = 0;
    if (!in.digits(4, year) || !in.take("-") || !in.digits(2, t.month) || !in.take("-") || !in.digits(2, t.day) ||
        !in.take("Tt") || !in.digits(2, t.hour) || !in.take(":") || !in.digits(2, t.minute) || !in.take(":") ||
        !in.digits(2, t.second))
        return fail();
    t.year = year;
    // The fraction is optional, but a dot needs at least one digit after it.
    if (in.take(".") && !in.fraction(t.nanosecond)) return fail();
    if (!in.take("Zz")) {
        char sign = in.take("+-");
        unsigned hours = 0, minutes = 0;
        if (!sign || !in.digits(2, hours) || !in.take(":") || !in.digits(2, minutes)) return fail();
        if (hours > 23 || minutes > 59) return fail();
        // Seconds east of UTC: "-05:30" gives 5 * 3600 + 30 * 60 = 19800, stored as -19800.
        int offset = static_cast<int>(hours * 3600 + minutes * 60);
        t.offset_seconds = sign == '-' ? -offset : offset;
    }
    if (!in.at_end()) return fail();
    // The calendar type checks the day against its month and leap years, so 2023-02-29 is refused
    // and 2024-02-29 accepted.
    std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)), std::chrono::month(t.month),
                                     std::chrono::day(t.day)};
    // Second 60 is a leap second, which RFC 3339 allows.
    if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 60) return fail();
    return t;
}

}  // namespace webshell::updater
