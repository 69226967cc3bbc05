/*
 * Turns spreadsheet cell numbers into the text a person sees. ClassifyFormatCode and
 * BuiltinNumberFormat reduce a format to a NumberFormat, and NumberText uses it to choose between
 * SerialDateText and FormatNumber. Dates shift the serial day to a count from 1970, which
 * CivilDate and FromDays turn into year, month and day, while Clock writes the time of day. Plain
 * numbers are rounded to fifteen significant digits and padded with leading zeros when the format
 * asks for them.
 */
#include "CellText.h"

#include <cmath>
#include <cstdlib>

namespace vantu::import {

namespace {

// A format with thousands of zeros must not make every cell that large.
constexpr int kMaxPadding = 64;

// Plain notation stops where a person would no longer count the zeros.
constexpr int kMaxPlainExponent = 20;

struct Ymd {
    std::int64_t y;
    unsigned m, d;
};

// Howard Hinnant's civil_from_days.
Ymd FromDays(std::int64_t z)
{
    // Works in 400-year eras of years that start in March. The era is rounded down for negative
    // counts, so days before 1970 convert too.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // The March-based month count puts January and February (m 1 and 2) in the following calendar
    // year.
    return {m <= 2 ? y + 1 : y, m, d};
}

QString Clock(std::int64_t seconds)
{
    // Hours do not wrap at 24, which the elapsed case needs: 129600 seconds is "36:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool IsLetter(QChar c)
{
    return c.isLetter();
}

} // namespace

QString CivilDate(std::int64_t daysSince1970)
{
    const Ymd ymd = FromDays(daysSince1970);
    return QStringLiteral("%1-%2-%3")
        .arg(ymd.y, 4, 10, QLatin1Char('0'))
        .arg(ymd.m, 2, 10, QLatin1Char('0'))
        .arg(ymd.d, 2, 10, QLatin1Char('0'));
}

QString FormatNumber(double value, int minIntegerDigits)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        value = 0; // no "-0"
    // Fifteen significant digits, rounded once: 0.1 + 0.2 reads "0.3".
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString text;
    if (std::abs(exponent) > kMaxPlainExponent) {
        // Past the limit, 'g' may write an exponent itself, as in "1e+21".
        text = QString::number(std::fabs(value), 'g', 15);
    } else {
        // For 1500 the digits are "15" and point is 4, giving "1500". For 0.05 the exponent is -2
        // and point is -1, giving "0.05".
        const int point = exponent + 1; // digits before the decimal point
        const auto n = static_cast<int>(digits.size());
        if (point <= 0)
            text = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
        else if (point >= n)
            text = digits + QString(point - n, QLatin1Char('0'));
        else
            text = digits.left(point) + QLatin1Char('.') + digits.mid(point);
    }
    const int pad = std::min(minIntegerDigits, kMaxPadding);
    qsizetype whole = text.indexOf(QLatin1Char('.'));
    if (whole < 0)
        whole = text.size();
    // Text with an exponent is never padded. With a pad of 5, "12.5" becomes "00012.5".
    if (!text.contains(QLatin1Char('e')) && whole < pad)
        text.prepend(QString(pad - whole, QLatin1Char('0')));
    return value < 0 ? QLatin1Char('-') + text : text;
}

NumberFormat ClassifyFormatCode(const QString& code)
{
    NumberFormat format;
    // Only the first section (positive numbers) decides; literals, colours and locale tags
    // carry no digits or date parts.
    QString bare;
    bool bracketTime = false;
    // Builds a lowercased copy of the first section. Quoted literals are skipped up to the closing
    // quote (or the end), and \, _ and * drop the character after them. Bracketed parts are
    // dropped, except that one made only of h, m or s letters, such as "[hh]", marks elapsed time.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && (inside.count(QLatin1Char('h')) == inside.size() ||
                                      inside.count(QLatin1Char('m')) == inside.size() ||
                                      inside.count(QLatin1Char('s')) == inside.size()))
                bracketTime = true;
            i = end < 0 ? code.size() : end;
        } else {
            bare += c.toLower();
        }
    }
    if (bare.trimmed() == QLatin1String("general"))
        return format;
    // Blanks out the am/pm marker so its m is not read as a month or minutes.
    bare.replace(QLatin1String("am/pm"), QLatin1String(" "));
    bare.replace(QLatin1String("a/p"), QLatin1String(" "));

    bool hasDate = false;
    bool hasTime = bracketTime;
    QChar previous; // the last date or time letter seen
    for (qsizetype i = 0; i < bare.size(); ++i) {
        const QChar c = bare[i];
        if (c == QLatin1Char('y') || c == QLatin1Char('d')) {
            hasDate = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            hasTime = true;
        } else if (c == QLatin1Char('m')) {
            // Minutes when they follow hours or precede seconds, or in an elapsed time ("[h]:mm"),
            // months otherwise.
            qsizetype j = i;
            while (j < bare.size() && bare[j] == QLatin1Char('m'))
                ++j;
            qsizetype k = j;
            // Non-letters are skipped, so "mm:ss" finds its seconds. In "yyyy-mm-dd" the m run is
            // followed by d and previous is y, so it counts as months.
            while (k < bare.size() && !IsLetter(bare[k]))
                ++k;
            const bool beforeSeconds = k < bare.size() && bare[k] == QLatin1Char('s');
            if (previous == QLatin1Char('h') || beforeSeconds || bracketTime)
                hasTime = true;
            else
                hasDate = true;
            // Skips the rest of the m run, so "mmm" is judged once.
            i = j - 1;
        } else {
            continue;
        }
        previous = c;
    }
    if (hasDate || hasTime) {
        format.date = hasDate && hasTime ? DateKind::DateTime
                      : hasDate          ? DateKind::Date
                                         : DateKind::Time;
        format.elapsed = bracketTime && format.date == DateKind::Time;
        return format;
    }
    // Counts the zeros before the decimal point and before any exponent: "00000E+0" gives 5, and
    // "#,##0.00" gives 1.
    const qsizetype point = bare.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? bare : bare.left(point);
    const qsizetype exponent = whole.indexOf(QLatin1Char('e'));
    format.minIntegerDigits =
        static_cast<int>((exponent < 0 ? whole : whole.left(exponent)).count(QLatin1Char('0')));
    return format;
}

NumberFormat BuiltinNumberFormat(int id)
{
    NumberFormat format;
    // Ids outside these ranges keep the defaults: a plain number with no padding.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58))
        format.date = DateKind::Date;
    else if (id == 22)
        format.date = DateKind::DateTime;
    else if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47))
        format.date = DateKind::Time;
    format.elapsed = id == 46; // [h]:mm:ss
    return format;
}

std::optional<QString> SerialDateText(double serial, DateKind kind, bool date1904, bool elapsed)
{
    // 9999-12-31 in the 1900 system.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return std::nullopt;
    // Rounds to whole seconds before splitting off the day, so a serial just short of midnight
    // becomes 00:00:00 of the next day rather than an impossible clock.
    auto seconds = static_cast<std::int64_t>(std::llround(serial * 86400.0));
    if (elapsed && kind == DateKind::Time)
        return Clock(seconds);
    std::int64_t day = seconds / 86400;
    seconds %= 86400;
    QString date;
    if (date1904) {
        date = CivilDate(day - 24107);
    } else if (day == 60) {
        // The day Excel keeps for 1900 as a leap year; it shows it so.
        date = QStringLiteral("1900-02-29");
    } else {
        // Serials past the kept day 60 count a day the calendar lacks, so they subtract one more.
        // Serial 25569 gives day 0, which is 1970-01-01; in the 1904 system serial 24107 gives the
        // same date.
        date = CivilDate(day < 60 ? day - 25568 : day - 25569);
    }
    switch (kind) {
    case DateKind::Date:
        return date;
    case DateKind::Time:
        return Clock(seconds);
    case DateKind::DateTime:
        return date + QLatin1Char(' ') + Clock(seconds);
    case DateKind::None:
        break;
    }
    // Only DateKind::None reaches here, and it gets no text.
    return std::nullopt;
}

QString NumberText(double value, const NumberFormat& format, bool date1904)
{
    // A date format whose serial lies outside the range falls back to the plain number, padded as
    // the format asks.
    if (format.date != DateKind::None)
        if (const auto text = SerialDateText(value, format.date, date1904, format.elapsed))
            return *text;
    return FormatNumber(value, format.minIntegerDigits);
}

} // namespace vantu::import
