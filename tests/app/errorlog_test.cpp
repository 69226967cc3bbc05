/*
 * Checks the Gregorian-to-Jalali conversion against hand-picked rows and against Qt's own Jalali
 * calendar, then the log line built from it, then ErrorLogFile. ErrorLogFile writes each line to
 * log.txt in a first folder and moves to a second folder when the first cannot be made or the file
 * cannot be opened. It appends to a file below kErrorLogLimit and starts it over once it reaches
 * the limit. The file tests share one temporary folder per test and build each case's folders
 * inside it, so cases never see each other's files.
 */
#include "app/ErrorLog.h"
#include "app/PersianDate.h"
#include "messages_printers.h"

#include <QCalendar>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantu::app {

// GoogleTest finds this printer through argument-dependent lookup, so a failed comparison shows
// year/month/day instead of raw bytes.
inline void PrintTo(const JalaliDate& date, std::ostream* out)
{
    *out << date.year << '/' << date.month << '/' << date.day;
}

namespace {

TEST(JalaliDateTest, KnownDates)
{
    struct Row {
        QDate gregorian;
        JalaliDate jalali;
    };
    // The rows cross year ends, the leap day at the end of year 1403 and month 6's day 31, and
    // reach back before 2000.
    const Row rows[] = {
        {QDate(2024, 3, 20), {1403, 1, 1}},   {QDate(2024, 3, 19), {1402, 12, 29}},
        {QDate(2025, 3, 20), {1403, 12, 30}}, // 1403 is a leap year
        {QDate(2025, 3, 21), {1404, 1, 1}},   {QDate(2023, 3, 21), {1402, 1, 1}},
        {QDate(2021, 3, 21), {1400, 1, 1}},   {QDate(2024, 9, 22), {1403, 7, 1}},
        {QDate(2024, 9, 21), {1403, 6, 31}},  {QDate(2024, 12, 21), {1403, 10, 1}},
        {QDate(2000, 1, 1), {1378, 10, 11}},  {QDate(1979, 2, 11), {1357, 11, 22}},
        {QDate(2016, 2, 29), {1394, 12, 10}},
    };
    for (const Row& row : rows) {
        // Each failure is tagged with the ISO date of its row, since the loop body alone cannot
        // tell the rows apart.
        SCOPED_TRACE(row.gregorian.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ToJalali(row.gregorian), row.jalali);
    }
    // An invalid QDate must give a default-constructed JalaliDate rather than a converted value.
    EXPECT_EQ(ToJalali(QDate()), JalaliDate{});
}

TEST(JalaliDateTest, AgreesWithQtsCalendarForACentury)
{
    const QCalendar jalali(QCalendar::System::Jalali);
    ASSERT_TRUE(jalali.isValid());
    // This walks every day of a hundred years, about 36,500 days, so any drift around leap years
    // shows up.
    for (QDate day(1950, 1, 1); day < QDate(2050, 1, 1); day = day.addDays(1)) {
        const QCalendar::YearMonthDay expected = jalali.partsFromDate(day);
        const JalaliDate got = ToJalali(day);
        // ASSERT stops at the first mismatch rather than reporting every later day. The extra
        // parentheses keep the braced list's commas from splitting the macro arguments.
        ASSERT_EQ(got, (JalaliDate{expected.year, expected.month, expected.day}))
            << day.toString(Qt::ISODate).toStdString();
    }
}

TEST(ErrorLogLineTest, PersianDateTimeThenDashesThenText)
{
    const QDateTime moment(QDate(2024, 3, 20), QTime(7, 5, 9));
    // Month, day and time fields are zero-padded to two digits, so 7:05:09 becomes 07:05:09.
    EXPECT_EQ(FormatJalaliDateTime(moment), QStringLiteral("1403/01/01 07:05:09"));
    EXPECT_EQ(ErrorLogLine(moment, QStringLiteral("TBarcode_FRM -- Access violation")),
              QStringLiteral("1403/01/01 07:05:09-------- TBarcode_FRM -- Access violation"));
    EXPECT_EQ(FormatJalaliDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
              QStringLiteral("1403/10/11 23:59:59"));
}

class ErrorLogFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Creates the named subfolder if needed and returns its path. The mkpath result is not
    // checked.
    QString Folder(const QString& name) const
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // QFile::resize pads with zero bytes, so this makes a file of exactly size bytes without
    // writing any content.
    static void Fill(const QString& path, qint64 size)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    const QDateTime moment{QDate(2024, 3, 20), QTime(12, 0, 0)};
    // Every Write in these tests must produce these bytes: 28 ASCII bytes of date, time and
    // dashes, the 6 UTF-8 bytes of the message, and CRLF, which is 36 bytes in all.
    const QByteArray line =
        QByteArray("1403/01/01 12:00:00-------- ") + QStringLiteral("خطا").toUtf8() + "\r\n";
};

TEST_F(ErrorLogFileTest, AppendsBelowTheLimitAndRestartsAtIt)
{
    struct Row {
        const char* label;
        qint64 existing; // -1: no file
        bool appended;
    };
    const Row rows[] = {
        {"no file", -1, false},
        {"small file", 10, true},
        {"one byte below the limit", 5242879, true},
        {"at the limit", 5242880, false},
        {"above the limit", 6000000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const QString folder = Folder(QString::fromLatin1(row.label));
        const QString path = folder + QStringLiteral("/log.txt");
        if (row.existing >= 0)
            Fill(path, row.existing);
        // The first argument is the folder tried first and the second is the fallback. The
        // fallback here exists but is never reached.
        ErrorLogFile log(folder, Folder(QStringLiteral("unused")));
        ASSERT_TRUE(log.Write(QStringLiteral("خطا"), moment));
        EXPECT_EQ(log.lastPath(), path);
        // "One byte below" gives 5242879 + 36 = 5242915 bytes. "At the limit" starts over, so the
        // file holds 0 + 36 = 36 bytes.
        const qint64 expectedSize = (row.appended ? row.existing : 0) + line.size();
        EXPECT_EQ(QFileInfo(path).size(), expectedSize);
        EXPECT_TRUE(Read(path).endsWith(line));
    }
    // The limit is 5 × 1024 × 1024 bytes, which is what the row boundaries above assume.
    EXPECT_EQ(kErrorLogLimit, 5242880);
}

TEST_F(ErrorLogFileTest, UnwritableProgramFolderFallsBackToTheDataFolder)
{
    // A folder below a regular file can be neither made nor written, whoever runs the test.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    Fill(blocker, 1);
    const QString fallback = dir.filePath(QStringLiteral("data/Vantu"));
    // The fallback folder does not exist yet, so Write must create it as well as the file.
    ErrorLogFile log(blocker + QStringLiteral("/program"), fallback);
    ASSERT_TRUE(log.Write(QStringLiteral("خطا"), moment));
    EXPECT_EQ(log.lastPath(), fallback + QStringLiteral("/log.txt"));
    EXPECT_EQ(Read(fallback + QStringLiteral("/log.txt")), line);
    // A second write goes straight to the fallback file and appends to it, giving two copies of
    // the line.
    ASSERT_TRUE(log.Write(QStringLiteral("خطا"), moment));
    EXPECT_EQ(Read(fallback + QStringLiteral("/log.txt")), line + line);
}

TEST_F(ErrorLogFileTest, LogFileThatCannotBeOpenedAlsoFallsBack)
{
    const QString program = Folder(QStringLiteral("program"));
    // Making a folder with the log file's name lets the first folder exist while the file inside
    // it cannot be opened.
    QDir().mkpath(program + QStringLiteral("/log.txt")); // a folder where the file should be
    ErrorLogFile log(program, Folder(QStringLiteral("data")));
    ASSERT_TRUE(log.Write(QStringLiteral("خطا"), moment));
    EXPECT_EQ(log.lastPath(), dir.filePath(QStringLiteral("data/log.txt")));
}

TEST_F(ErrorLogFileTest, NothingWritableReportsFailureWithoutRaising)
{
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    Fill(blocker, 1);
    // Both folders sit below a regular file, so neither can be made. Write returns false, leaves
    // lastPath empty and does not throw.
    ErrorLogFile log(blocker + QStringLiteral("/a"), blocker + QStringLiteral("/b"));
    EXPECT_FALSE(log.Write(QStringLiteral("خطا"), moment));
    EXPECT_TRUE(log.lastPath().isEmpty());
}

} // namespace
} // namespace vantu::app
