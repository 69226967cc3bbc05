#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vantu::import {

// Cell values are handed to labels and barcodes as a person reads them in the spreadsheet:
// 626010010123 stays "626010010123" (never 6.2601e+11), 12.5 is "12.5", whole numbers have
// no ".0", dates are Gregorian YYYY-MM-DD.

// At most 15 significant digits (what a spreadsheet keeps) without an exponent unless the
// magnitude is extreme; minIntegerDigits pads the whole part with leading zeros as a format
// such as "0000000000000" does. Empty for NaN and infinities.
QString FormatNumber(double value, int minIntegerDigits = 0);

enum class DateKind { None, Date, Time, DateTime };

// What a cell's number format makes of its number.
struct NumberFormat {
    DateKind date = DateKind::None;
    int minIntegerDigits = 0;
    // "[h]:mm:ss" and the like count time past a day: 10.632 days is 255:10:10.
    bool elapsed = false;
};

// An Excel format code ("0000", "yyyy-mm-dd", "[h]:mm", "General").
NumberFormat ClassifyFormatCode(const QString& code);
// The formats Excel numbers without writing their code.
NumberFormat BuiltinNumberFormat(int id);

// An Excel serial day number as "YYYY-MM-DD", "HH:MM:SS" or "YYYY-MM-DD HH:MM:SS"; nothing
// when it is outside the years 1900 (1904) to 9999.
// With `elapsed`, a time keeps its whole days as hours.
std::optional<QString> SerialDateText(double serial, DateKind kind, bool date1904,
                                      bool elapsed = false);

// A number with its format applied.
QString NumberText(double value, const NumberFormat& format, bool date1904);

// "YYYY-MM-DD" of a day counted from 1970-01-01 in the proleptic Gregorian calendar.
QString CivilDate(std::int64_t daysSince1970);

} // namespace vantu::import
