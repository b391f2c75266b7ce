/*
 * Turns a spreadsheet's serial day into a civil date. date_of adds the day number of the system's
 * epoch, taken from days_from_civil, and civil_from_days splits the sum into year, month, day and
 * weekday. Both helpers start the year in March, so the leap day falls last.
 */
#include "sheets/number_calendar.h"

namespace pagemill {
namespace {

// Days from 1970-01-01 to a civil date and back (the proleptic Gregorian calendar).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

CivilDate civil_from_days(long long z) {
    // Day 0, 1970-01-01, was a Thursday: 11 % 7 = 4. Adding 11 also keeps the sum positive when z
    // % 7 is negative.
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

}  // namespace

CivilDate date_of(long long serial, bool date1904) {
    if (date1904) return civil_from_days(serial + days_from_civil(1904, 1, 1));
    // From here the epoch is a day earlier, to absorb the extra 29 February: 59 gives 1900-02-28
    // and 61 gives 1900-03-01.
    if (serial >= 61) return civil_from_days(serial + days_from_civil(1899, 12, 30));
    if (serial == 60) return {1900, 2, 29, 3};
    if (serial == 0) return {1900, 1, 0, 6};
    CivilDate date = civil_from_days(serial + days_from_civil(1899, 12, 31));
    date.weekday = static_cast<unsigned>((serial % 7 + 6) % 7);  // serial 1 counts as a Sunday
    return date;
}

}  // namespace pagemill
