#pragma once
// The days of spreadsheet dates: serial day numbers of the 1900 and 1904 systems as civil dates.

namespace pagemill {

struct CivilDate {
    long long year;
    unsigned month, day, weekday;  // weekday 0 = Sunday
};

// A serial day number as a date. The 1900 system counts 1900-02-29, a day that never was, as
// spreadsheets always have; serial 0 is shown as "1900-01-00" as they show it.
CivilDate date_of(long long serial, bool date1904);

// Serials past 9999-12-31 are not dates.
constexpr double last_date_serial = 2958465.99999;

}  // namespace pagemill
