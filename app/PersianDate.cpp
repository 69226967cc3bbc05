#include "app/PersianDate.h"

#include <array>

namespace vantu::app {
namespace {

// Years (Jalali) at which the 33-year leap cycle shifts, for the astronomical calendar.
constexpr std::array<int, 20> kBreaks{-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                      1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct YearInfo {
    int leap;  // 0 for a leap year
    int march; // the March day of Gregorian year jy + 621 on which Farvardin 1 falls
};

// Truncating division, as the cycle arithmetic is written for.
constexpr int Div(int a, int b)
{
    return a / b;
}
constexpr int Mod(int a, int b)
{
    return a % b;
}

YearInfo JalaliYear(int jy)
{
    const int gy = jy + 621;
    int leapJ = -14;
    int jp = kBreaks[0];
    int jump = 0;
    for (std::size_t i = 1; i < kBreaks.size(); ++i) {
        const int jm = kBreaks[i];
        jump = jm - jp;
        if (jy < jm)
            break;
        leapJ += Div(jump, 33) * 8 + Div(Mod(jump, 33), 4);
        jp = jm;
    }
    int n = jy - jp;
    leapJ += Div(n, 33) * 8 + Div(Mod(n, 33) + 3, 4);
    if (Mod(jump, 33) == 4 && jump - n == 4)
        ++leapJ;
    const int leapG = Div(gy, 4) - Div((Div(gy, 100) + 1) * 3, 4) - 150;
    const int march = 20 + leapJ - leapG;
    if (jump - n < 6)
        n = n - jump + Div(jump + 4, 33) * 33;
    int leap = Mod(Mod(n + 1, 33) - 1, 4);
    if (leap == -1)
        leap = 4;
    return {leap, march};
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

JalaliDate ToJalali(const QDate& date)
{
    if (!date.isValid() || date.year() < 560 || date.year() > 3798)
        return {};
    const qint64 day = date.toJulianDay();
    int jy = date.year() - 621;
    const YearInfo info = JalaliYear(jy);
    const qint64 firstDay = QDate(date.year(), 3, info.march).toJulianDay();
    qint64 k = day - firstDay;
    if (k >= 0) {
        if (k <= 185)
            return {jy, int(1 + k / 31), int(k % 31 + 1)};
        k -= 186;
    } else {
        // Before Nowruz: the last months of the previous Jalali year, one day longer when
        // that year was a leap year (one year since the last leap year).
        --jy;
        k += 179;
        if (info.leap == 1)
            ++k;
    }
    return {jy, int(7 + k / 30), int(k % 30 + 1)};
}

QString FormatJalaliDateTime(const QDateTime& moment)
{
    const JalaliDate date = ToJalali(moment.date());
    const QTime time = moment.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(TwoDigits(date.month), TwoDigits(date.day), TwoDigits(time.hour()),
             TwoDigits(time.minute()), TwoDigits(time.second()));
}

} // namespace vantu::app
