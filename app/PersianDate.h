#pragma once
// The Persian solar (Jalali) calendar, for the dates the program writes for people.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace vantu::app {

struct JalaliDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    bool operator==(const JalaliDate&) const = default;
};

// Valid for Gregorian years 560 to 3798 (the span of the leap-year table); other dates give
// a zero date.
JalaliDate ToJalali(const QDate& date);

// "yyyy/mm/dd HH:nn:ss": four-digit year, two-digit month, day, 24-hour hour, minute, second.
QString FormatJalaliDateTime(const QDateTime& moment);

} // namespace vantu::app
