// The .xlsx, .ods and .csv readers: the fixtures end to end, the number formatting, and the
// bounds that keep a hostile file from exhausting the reader.
#include "import/CellText.h"
#include "import/CsvReader.h"
#include "import/ExcelConnection.h"
#include "import/OdsReader.h"
#include "import/SheetBuilder.h"
#include "import/Windows1256.h"
#include "import/XlsxReader.h"
#include "import/ZipPackage.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vantu::import;

namespace {

// Builds the path from the VANTU_SOURCE_DIR macro, so the fixtures are found whatever the working
// directory of the test run is.
QString Fixture(const char* name)
{
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/import/fixtures/") + QString::fromUtf8(name);
}

QByteArray FixtureBytes(const char* name)
{
    QFile f(Fixture(name));
    // Gives an empty array when the fixture cannot be opened, so a missing file shows up as a
    // failed expectation or a reader's refusal further on, not as an error here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Field names and records of one table, read through the connection as the dialog reads it.
struct Table {
    // Column headings as the query's FieldNames reports them, in column order.
    QStringList fields;
    // One list per record, with one string per field in field order. A blank cell is an empty
    // string.
    std::vector<QStringList> records;
};

// Walks a whole table the way the import dialog does: Open, then First/Eof/Next, reading Value(i)
// for each field index. Every cell comes back as text.
Table Select(TExcelConnection& connection, const QString& table)
{
    TExcelQuery query;
    query.Connection = &connection;
    // The table name goes in square brackets because the names here end in "$" and may hold spaces
    // or Persian letters, as "برگه دوم$" does.
    query.SQL = QStringLiteral("Select * From [%1]").arg(table);
    query.Open();
    Table t{query.FieldNames(), {}};
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList values;
        // FieldCount is read on each record, but the rows are only compared against the fields
        // afterwards, in ExpectTable.
        for (int i = 0; i < query.FieldCount(); ++i)
            values.append(query.Value(i));
        t.records.push_back(values);
    }
    return t;
}

// Wraps the joined cells in brackets with "|" between them, so empty cells stay visible in a
// failure message: {"a", "", ""} prints as [a||].
std::string Show(const QStringList& row)
{
    return ("[" + row.join(QStringLiteral("|")) + "]").toStdString();
}

// Compares headings and then records, and tags every message with where the table came from.
void ExpectTable(const Table& actual, const QStringList& fields,
                 const std::vector<QStringList>& records, const std::string& where)
{
    EXPECT_EQ(actual.fields, fields) << where << ": " << Show(actual.fields);
    // Stops on a wrong record count, because the loop below indexes actual.records by the expected
    // count and would run past its end.
    ASSERT_EQ(actual.records.size(), records.size()) << where;
    for (std::size_t r = 0; r < records.size(); ++r)
        EXPECT_EQ(actual.records[r], records[r])
            << where << " record " << r << ": " << Show(actual.records[r]);
}

// Headings of the Products sheet, shared by the .xlsx and .ods fixtures.
const QStringList kProductFields{"Code", "Title", "Count", "Price", "Made"};
// Expected as a person would read them: numbers without trailing zeros ("12.5"), date cells as ISO
// dates, and blank cells as empty strings.
const std::vector<QStringList> kProductRecords{
    {"9771210107001", "شیر پاستوریزه", "3", "12.5", "2026-03-20"},
    {"4006381333931", "Pencil", "10", "0.1", "2025-12-31"},
    {"ABC-123", "قلم آبی", "1", "1234567", ""},
    {"96385074", "آخر", "2", "", ""},
};

// The same workbook written by two programs reads the same as the .xls one.
TEST(WorkbookPackages, XlsxAndOdsReadLikeTheXlsWorkbook)
{
    // Both packages must give exactly the same sheet list and cells, so one set of expectations
    // serves both.
    for (const char* name : {"products.xlsx", "products.ods"}) {
        TExcelConnection connection;
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(Fixture(name));
        ASSERT_NO_THROW(connection.Open()) << name;
        // Sheet names come in workbook order, each with a "$" suffix, and the empty sheet is still
        // listed.
        EXPECT_EQ(connection.GetTableNames(),
                  (QStringList{"Products$", "Empty$", "برگه دوم$", "Numbers$"}))
            << name;
        ExpectTable(Select(connection, "Products$"), kProductFields, kProductRecords,
                    std::string(name) + " Products");
        // The second field is expected as "F2", a name made from its position rather than from
        // heading text.
        ExpectTable(Select(connection, "برگه دوم$"), {"نام", "F2", "Value"},
                    {{"الف", "middle", "-7"}}, std::string(name) + " second");
        // A sheet with no cells gives no fields and no records, and no exception is expected.
        ExpectTable(Select(connection, "Empty$"), {}, {}, std::string(name) + " Empty");
    }
}

// Covers zero padding from the format, 16-digit numbers without an exponent, booleans as
// TRUE/FALSE, times, and a merged cell whose covered neighbour reads empty. It also checks that
// text starting with "=" stays literal and that the .ods reader keeps repeated spaces, tabs and
// line breaks.
TEST(WorkbookPackages, NumbersBooleansDatesAndMergedCellsAsAPersonReadsThem)
{
    const struct {
        const char* file;
        QStringList fields;
        std::vector<QStringList> records;
    } rows[] = {
        {"products.xlsx",
         {"Code", "Padded", "Big", "Flag", "Time", "Merged", "Covered", "Formula", "Local"},
         {{"626010010123", "0000000000042", "1000000000000000", "TRUE", "18:00:00", "joined", "",
           "= text", "2024-02-29"},
          {"0.000000602", "0626010010123", "-0.5", "FALSE", "06:00:00", "", "", "", ""}}},
        {"products.ods",
         {"Code", "Padded", "Big", "Flag", "Time", "Merged", "Covered", "Spaces", "Lines"},
         {{"626010010123", "0000000000042", "1000000000000000", "TRUE", "18:00:00", "joined", "",
           "a  b\tc", "one\ntwo\nthree"},
          {"0.000000602", "0626010010123", "-0.5", "FALSE", "2024-02-29 10:30:00", "", "", "", ""},
          {"", "0000000000007", "", "", "", "", "", "", ""}}},
    };
    for (const auto& row : rows) {
        TExcelConnection connection;
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(Fixture(row.file));
        // Not wrapped in ASSERT_NO_THROW: an exception here ends the test, and gtest reports it as
        // a failure.
        connection.Open();
        ExpectTable(Select(connection, "Numbers$"), row.fields, row.records, row.file);
    }
}

// Each CSV file becomes one table named after the file with "$" appended. Leading zeros such as
// "0012" are kept, and quoted fields keep commas, doubled quotes and a CRLF line break.
TEST(TextFiles, EncodingsSeparatorsAndQuotedFields)
{
    const struct {
        const char* file;
        const char* table;
        QStringList fields;
        std::vector<QStringList> records;
    } rows[] = {
        {"products.csv",
         "products$",
         {"Code", "Title", "Count", "Note"},
         {{"626010010123", "شیر, پاستوریزه", "3", "say \"hi\""},
          {"0012", "قلم آبی", "", "two\r\nlines"},
          {"ABC-123", "آخر", "-7", ""}}},
        {"persian-1256.csv",
         "persian-1256$",
         {"کد", "نام", "توضيح"},
         {{"100", "پاک کن", "گچ; ژاله"}, {"200", "چاي", "€ ، ؛ ؟"}}},
        {"utf16.csv", "utf16$", {"Code", "Name"}, {{"0042", "نام"}, {"1\t2", "x"}}},
    };
    // The three fixtures differ in encoding and field content, yet each must open and read through
    // the same connection path.
    for (const auto& row : rows) {
        TExcelConnection connection;
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(Fixture(row.file));
        ASSERT_NO_THROW(connection.Open()) << row.file;
        EXPECT_EQ(connection.GetTableNames(), QStringList{QString::fromUtf8(row.table)})
            << row.file;
        ExpectTable(Select(connection, QString::fromUtf8(row.table)), row.fields, row.records,
                    row.file);
    }
}

// FormatNumber shows up to 15 significant digits: 0.1 + 0.2 prints as "0.3", and
// 123456789012345678 rounds to "123456789012346000". Padding with zeros applies only to the
// integer part: 2.5 with 3 digits gives "002.5", and 1234 with 2 digits is not cut. An exponent is
// expected only for very large values such as 1e25, while NaN and infinity give empty text.
TEST(CellText, NumbersAsAPersonReadsThem)
{
    const struct {
        double value;
        int digits;
        const char* text;
    } rows[] = {
        {626010010123.0, 0, "626010010123"},
        {12.5, 0, "12.5"},
        {3.0, 0, "3"},
        {0.1, 0, "0.1"},
        {0.1 + 0.2, 0, "0.3"},
        {-7.0, 0, "-7"},
        {-0.0, 0, "0"},
        {1234567.0, 0, "1234567"},
        {1e15, 0, "1000000000000000"},
        {123456789012345678.0, 0, "123456789012346000"},
        {6.02e-7, 0, "0.000000602"},
        {1e25, 0, "1e+25"},
        {42.0, 13, "0000000000042"},
        {-5.0, 3, "-005"},
        {2.5, 3, "002.5"},
        {1234.0, 2, "1234"},
        {std::numeric_limits<double>::quiet_NaN(), 0, ""},
        {std::numeric_limits<double>::infinity(), 0, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FormatNumber(row.value, row.digits), QString::fromUtf8(row.text))
            << row.value << " padded to " << row.digits;
}

// Only the first section of a code sets the padding: "[Red]000;[Blue]00000" gives 3. Quoted
// literals and "[...]" tags are skipped before the kind of code is decided. "mm" next to "ss"
// counts as minutes, so "mm:ss" is a time.
TEST(CellText, FormatCodesTellDatesTimesAndPadding)
{
    const struct {
        const char* code;
        DateKind date;
        int digits;
    } rows[] = {
        {"General", DateKind::None, 0},
        {"0000000000000", DateKind::None, 13},
        {"0", DateKind::None, 1},
        {"#,##0.00", DateKind::None, 1},
        {"0.00E+00", DateKind::None, 1},
        {"[Red]000;[Blue]00000", DateKind::None, 3},
        {"\"Mon \"0", DateKind::None, 1},
        {"@", DateKind::None, 0},
        {"yyyy-mm-dd", DateKind::Date, 0},
        {"yyyy\\-mm\\-dd", DateKind::Date, 0},
        {"m/d/yyyy", DateKind::Date, 0},
        {"mmm-yy", DateKind::Date, 0},
        {"[$-409]d/m/yyyy;@", DateKind::Date, 0},
        {"h:mm", DateKind::Time, 0},
        {"mm:ss", DateKind::Time, 0},
        {"[h]:mm:ss", DateKind::Time, 0},
        {"[mm]:ss", DateKind::Time, 0},
        {"h:mm AM/PM", DateKind::Time, 0},
        {"d/m/yyyy h:mm", DateKind::DateTime, 0},
    };
    for (const auto& row : rows) {
        const NumberFormat f = ClassifyFormatCode(QString::fromUtf8(row.code));
        EXPECT_EQ(f.date, row.date) << row.code;
        EXPECT_EQ(f.minIntegerDigits, row.digits) << row.code;
    }
    // Built-in format ids are looked up without any code text: 14 gives a date, 22 a date and
    // time, 21 a time, and 0 a plain number.
    EXPECT_EQ(BuiltinNumberFormat(14).date, DateKind::Date);
    EXPECT_EQ(BuiltinNumberFormat(22).date, DateKind::DateTime);
    EXPECT_EQ(BuiltinNumberFormat(21).date, DateKind::Time);
    EXPECT_EQ(BuiltinNumberFormat(0).date, DateKind::None);
}

// [h], [m] and [s] count time past a day in every reader: 10.632060185 days is 255:10:10.
TEST(CellText, ElapsedTimeKeepsWholeDays)
{
    // Trace: 10 days is 240 hours. 0.632060185 × 24 = 15.1694 hours, so 255 hours; 0.1694 × 60 =
    // 10.17 minutes; 0.17 × 60 = 10 seconds.
    const double serial = 10.632060185185185;
    // Every elapsed-time form here, [mm]:ss included, is expected to print hours:minutes:seconds.
    // Plain h:mm:ss drops the 10 whole days and prints 15:10:10.
    const struct {
        const char* where;
        QString text;
        const char* expected;
    } rows[] = {
        {"[hh]:mm:ss", NumberText(serial, ClassifyFormatCode("[hh]:mm:ss"), false), "255:10:10"},
        {"[h]:mm", NumberText(serial, ClassifyFormatCode("[h]:mm"), false), "255:10:10"},
        {"[mm]:ss", NumberText(serial, ClassifyFormatCode("[mm]:ss"), false), "255:10:10"},
        {"built-in 46", NumberText(serial, BuiltinNumberFormat(46), false), "255:10:10"},
        {"h:mm:ss wraps at a day", NumberText(serial, ClassifyFormatCode("h:mm:ss"), false),
         "15:10:10"},
        {"xlsx",
         ParseXlsxWorksheet("<worksheet><sheetData><row><c s=\"0\"><v>10.632060185185185</v>"
                            "</c></row></sheetData></worksheet>",
                            "S", {}, {ClassifyFormatCode("[hh]:mm:ss")}, false)
             .rows.at(0)
             .value(0),
         "255:10:10"},
        {"ods",
         ParseOdsContent("<office:document-content><office:body><office:spreadsheet>"
                         "<table:table table:name=\"T\"><table:table-row><table:table-cell "
                         "office:value-type=\"time\" office:time-value=\"PT255H10M10S\"/>"
                         "</table:table-row></table:table></office:spreadsheet></office:body>"
                         "</office:document-content>",
                         {})
             .at(0)
             .rows.at(0)
             .value(0),
         "255:10:10"},
    };
    // The .xlsx row resolves style s="0" to the first NumberFormat passed in. The .ods row starts
    // from an ISO 8601 duration instead of a serial, and both must agree with the direct
    // NumberText calls.
    for (const auto& row : rows)
        EXPECT_EQ(row.text, QString::fromUtf8(row.expected)) << row.where;
}

// The messages name a cell's column as the spreadsheet shows it.
TEST(SheetBuilder, ColumnLettersAsASpreadsheetShowsThem)
{
    // The letters count in bijective base 26, with column 0 as "A". So 26 gives "AA", 701 (that
    // is, 26 + 26 × 26 − 1) gives "ZZ", and 16383, the last of 16384 columns, gives "XFD".
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& [column, letters] : rows)
        EXPECT_EQ(ColumnLetters(column), QString::fromLatin1(letters)) << column;
}

// "--sheet 1" takes a sheet named "1" before the first sheet; a sheet named "2014" can be chosen.
TEST(SheetChoice, ANameMatchesBeforeAPosition)
{
    // A name is looked up first, ignoring case ("products" finds "Products"). Only then is the
    // choice taken as a 1-based position: "2" gives index 1, while "0" or "5" give -1. "1" finds
    // the sheet named "1" at index 2, not the first sheet.
    const QStringList names{"Products", "2014", "1", "Persian برگه"};
    const struct {
        const char* choice;
        int index;
    } rows[] = {
        {"1", 2},        {"2014", 1},         {"2", 1},      {"4", 3}, {"5", -1}, {"0", -1},
        {"products", 0}, {"Persian برگه", 3}, {"Other", -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChooseSheet(names, QString::fromUtf8(row.choice)), row.index) << row.choice;
}

// 1900-based serials count 1 as 1900-01-01 and keep the invented 29 February at 60. Dates drop the
// fraction of a day, so 46101.99 is still 2026-03-20. A time of 0.999999999 (86399.9999 seconds)
// is expected to show 00:00:00, and 0.4375 of a day is 10:30.
TEST(CellText, SerialDaysAreGregorianDates)
{
    const struct {
        double serial;
        DateKind kind;
        bool date1904;
        const char* text; // null: not a date
    } rows[] = {
        {1, DateKind::Date, false, "1900-01-01"},
        {59, DateKind::Date, false, "1900-02-28"},
        {60, DateKind::Date, false, "1900-02-29"}, // the day Excel invents
        {61, DateKind::Date, false, "1900-03-01"},
        {46101, DateKind::Date, false, "2026-03-20"},
        {46101.99, DateKind::Date, false, "2026-03-20"},
        {2958465, DateKind::Date, false, "9999-12-31"},
        {0.5, DateKind::Time, false, "12:00:00"},
        {0.999999999, DateKind::Time, false, "00:00:00"},
        {45351.4375, DateKind::DateTime, false, "2024-02-29 10:30:00"},
        {0, DateKind::Date, true, "1904-01-01"},
        {44889, DateKind::Date, true, "2026-11-25"},
        {-1, DateKind::Date, false, nullptr},
        {2958466, DateKind::Date, false, nullptr},
        {std::numeric_limits<double>::quiet_NaN(), DateKind::Date, false, nullptr},
    };
    // Anything outside 1 to 2958465 days in the 1900 system, or NaN, gives no text at all. The
    // 1904 system counts 0 as 1904-01-01.
    for (const auto& row : rows) {
        const auto text = SerialDateText(row.serial, row.kind, row.date1904);
        if (row.text)
            EXPECT_EQ(text.value_or(QStringLiteral("<none>")), QString::fromUtf8(row.text))
                << row.serial;
        else
            EXPECT_FALSE(text.has_value()) << row.serial;
    }
    // Out of range a date cell still shows its number.
    EXPECT_EQ(NumberText(-1, {DateKind::Date, 0}, false), QStringLiteral("-1"));
}

TEST(TextFiles, Windows1256TableMatchesTheCodePage)
{
    // Spot checks of the Persian letters the code page places outside the Arabic block.
    const struct {
        unsigned char byte;
        char16_t unicode;
    } rows[] = {{0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x067E}, {0x8D, 0x0686}, {0x8E, 0x0698},
                {0x90, 0x06AF}, {0x98, 0x06A9}, {0x9D, 0x200C}, {0xA1, 0x060C}, {0xBA, 0x061B},
                {0xBF, 0x061F}, {0xC7, 0x0627}, {0xD7, 0x00D7}, {0xE1, 0x0644}, {0xED, 0x064A},
                {0xFD, 0x200E}, {0xFF, 0x06D2}};
    for (const auto& row : rows) {
        // Each byte is decoded on its own, so one byte must give exactly one character.
        const char b = static_cast<char>(row.byte);
        EXPECT_EQ(DecodeWindows1256(QByteArrayView(&b, 1)), QString(QChar(row.unicode)))
            << std::hex << int(row.byte);
    }
    // Where Qt has the code page (through ICU), every byte agrees with it.
    QStringDecoder qt("windows-1256");
    // Qt may be built without this codec. Then isValid is false and only the spot checks above
    // run.
    if (qt.isValid()) {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            // A new decoder for each byte keeps state left by one decode from affecting the next.
            QStringDecoder fresh("windows-1256");
            EXPECT_EQ(DecodeWindows1256(QByteArrayView(&c, 1)), fresh.decode(QByteArrayView(&c, 1)))
                << "byte " << b;
        }
    }
}

TEST(TextFiles, EncodingIsUtf8Utf16OrWindows1256)
{
    // UTF-8 is taken with or without its byte order mark, and the mark is dropped. UTF-16 needs a
    // mark, little- or big-endian. Bytes that are not valid UTF-8 are read as Windows-1256, and
    // empty input gives an empty string. The UTF-16 arrays pass an explicit length of 6 because
    // they hold NUL bytes, which would otherwise end the literal early.
    const struct {
        QByteArray bytes;
        QString text;
    } rows[] = {
        {QByteArray("\xEF\xBB\xBF") + QStringLiteral("نام").toUtf8(), QStringLiteral("نام")},
        {QStringLiteral("نام,a").toUtf8(), QStringLiteral("نام,a")},
        {QByteArray("\xFF\xFE"
                    "A\0\x46\x06",
                    6),
         QStringLiteral("Aن")},
        {QByteArray("\xFE\xFF\0A\x06\x46", 6), QStringLiteral("Aن")},
        // Not UTF-8: a byte of Windows-1256 Persian.
        {QByteArray("\xE4\xC7\xE3"), QStringLiteral("نام")},
        {QByteArray("\x81\xC7\x98"), QStringLiteral("پاک")},
        {QByteArray(), QString()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DecodeCsvText(row.bytes), row.text) << row.bytes.toHex().toStdString();
}

// Separators inside quotes do not count, and decimal commas such as "1,5" do not win over an even
// ";" split. When "," and ";" both split every line evenly, ";" is expected: it gives 4 fields a
// line against 2. A single column or empty text falls back to ",".
TEST(TextFiles, SeparatorIsTheOneThatSplitsEvenly)
{
    const struct {
        const char* text;
        char separator;
    } rows[] = {
        {"a,b\n1,2\n", ','},
        {"a;b\n1;2\n", ';'},
        {"a\tb\n1\t2\n", '\t'},
        {"\"x;y\",b\n\"1;2\",3\n", ','},
        {"a;b;c\n1,5;2;3\n4;5,5;6\n", ';'},
        {"a,b;c;d\n1,2;3;4\n", ';'},
        {"single\nvalue\n", ','},
        {"", ','},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DetectCsvSeparator(QString::fromUtf8(row.text)), QChar(row.separator))
            << row.text;
}

// CRLF and a lone CR both end a record, and a trailing comma adds an empty field. "\n\n" gives two
// records, each one empty field. A quote inside an unquoted field stays literal, an unclosed quote
// runs to the end of the text, and text after a closing quote is appended, so "a"b reads as "ab".
TEST(TextFiles, RecordsFollowRfc4180AndForgiveStrayQuotes)
{
    const struct {
        const char* text;
        std::vector<QStringList> records;
    } rows[] = {
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r1,2", {{"a", "b"}, {"1", "2"}}},
        {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
        {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},
        {"a,\n", {{"a", ""}}},
        {"\n\n", {{""}, {""}}},
        {"5\"5,b\n", {{"5\"5", "b"}}},
        {"\"open,end", {{"open,end"}}},
        {"\"a\"b,c", {{"ab", "c"}}},
    };
    for (const auto& row : rows) {
        const auto records = SplitCsvRecords(QString::fromUtf8(row.text), QLatin1Char(','));
        // Checked with ASSERT because the loop below indexes both lists by the actual count.
        ASSERT_EQ(records.size(), row.records.size()) << row.text;
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i], row.records[i]) << row.text << " record " << i;
    }
}

// Passes only when read throws an ImportError whose message contains reason. Returning normally is
// a failure, and any other exception type escapes and fails the calling test.
void ExpectRefusal(const std::function<void()>& read, const char* reason, const char* where)
{
    try {
        read();
        ADD_FAILURE() << where << ": accepted";
    } catch (const ImportError& e) {
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos)
            << where << " -> " << e.what();
    }
}

// Each case trips one of the readers' limits: 1048576 rows, 16384 columns, 5000000 cells or shared
// strings, 32767 characters in a cell, and 16777216 expanded spaces. The checks run on inputs
// built in memory.
TEST(Bounds, HostileSizesEndInTheReadersMessage)
{
    // No shared strings and no number formats are given, so these sheets only use inline values.
    const std::vector<QString> none;
    const std::vector<NumberFormat> plain;
    // Wraps the rows in the smallest worksheet XML the parser accepts.
    auto sheet = [&](const char* body) {
        return QByteArray("<worksheet><sheetData>") + body + "</sheetData></worksheet>";
    };
    const struct {
        const char* where;
        std::function<void()> read;
        const char* reason;
    } rows[] = {
        {"xlsx far row",
         [&] {
             // Row 2000000 is past the row limit, although it holds only one cell.
             ParseXlsxWorksheet(sheet("<row r=\"2000000\"><c><v>1</v></c></row>"), "S", none, plain,
                                false);
         },
         "more than 1048576 rows"},
        {"xlsx far column",
         [&] {
             // In bijective base 26, ZZZ is column 26 × 676 + 26 × 26 + 26 = 18278, past 16384.
             ParseXlsxWorksheet(sheet("<row><c r=\"ZZZ1\"><v>1</v></c></row>"), "S", none, plain,
                                false);
         },
         "more than 16384 columns"},
        {"xlsx corner cell",
         [&] {
             // Only two cells exist, but they span column XFD and row 100000. That is 16384 ×
             // 100000, about 1.6 billion cells, which is expected to trip the cell limit.
             ParseXlsxWorksheet(sheet("<row><c r=\"XFD1\"><v>1</v></c></row>"
                                      "<row r=\"100000\"><c><v>1</v></c></row>"),
                                "S", none, plain, false);
         },
         "more than 5000000 cells"},
        {"ods repeated columns",
         [&] {
             // One cell repeated 999999999 times must be refused before it is expanded.
             ParseOdsContent("<office:document-content><office:body><office:spreadsheet>"
                             "<table:table table:name=\"T\"><table:table-row><table:table-cell "
                             "office:value-type=\"float\" office:value=\"1\" "
                             "table:number-columns-repeated=\"999999999\"/></table:table-row>"
                             "</table:table></office:spreadsheet></office:body>"
                             "</office:document-content>",
                             {});
         },
         "more than 16384 columns"},
        {"ods expanded spaces",
         [&] {
             // 20000 space runs of 1024 each make 20480000 spaces, over the 16777216 limit.
             ParseOdsContent("<office:document-content><office:body><office:spreadsheet>"
                             "<table:table table:name=\"T\"><table:table-row><table:table-cell>"
                             "<text:p>" +
                                 QByteArray("<text:s text:c=\"1024\"/>").repeated(20000) +
                                 "</text:p></table:table-cell></table:table-row></table:table>"
                                 "</office:spreadsheet></office:body></office:document-content>",
                             {});
         },
         "more than 16777216 repeated spaces"},
        {"ods repeated rows file",
         [&] { ExcelWorkbook::OpenInProcess(Fixture("repeated-rows.ods")); },
         "more than 1048576 rows"},
        // Counted on the part's bytes, before a tree of 25 million nodes is built.
        {"xlsx shared strings",
         [&] {
             // 5000001 entries is one past the shared-string limit.
             ParseXlsxSharedStrings("<sst>" + QByteArray("<si/>").repeated(5000001) + "</sst>");
         },
         "more than 5000000 shared strings"},
        {"xlsx many cells",
         [&] {
             // The row is also far wider than 16384 columns, yet the message expected is the
             // cell-count one, naming the sheet.
             ParseXlsxWorksheet(
                 sheet(("<row>" + QByteArray("<c/>").repeated(5000001) + "</row>").constData()),
                 "S", none, plain, false);
         },
         "sheet \"S\" has more than 5000000 cells"},
        {"xlsx long cell",
         [&] {
             // One shared string of 32768 characters, one over the limit. The message takes row 7
             // and column C from the reference "C7".
             const std::vector<QString> strings{QString(32768, QLatin1Char('a'))};
             ParseXlsxWorksheet(sheet("<row r=\"7\"><c r=\"C7\" t=\"s\"><v>0</v></c></row>"), "S",
                                strings, plain, false);
         },
         "The sheet \"S\" has a cell longer than 32767 characters (row 7, column C); it is not "
         "read."},
        {"ods many cells",
         [&] {
             // One more empty cell than the cell limit, all in a single row.
             ParseOdsContent("<office:document-content><office:body><office:spreadsheet>"
                             "<table:table table:name=\"T\"><table:table-row>" +
                                 QByteArray("<t:table-cell/>").repeated(5000001) +
                                 "</table:table-row></table:table></office:spreadsheet>"
                                 "</office:body></office:document-content>",
                             {});
         },
         "too large to read: more than 5000000 cells"},
        {"ods long cell",
         [&] {
             // The long text is in the second cell, so the message is expected to name row 1,
             // column B.
             ParseOdsContent("<office:document-content><office:body><office:spreadsheet>"
                             "<table:table table:name=\"T\"><table:table-row><table:table-cell/>"
                             "<table:table-cell><text:p>" +
                                 QByteArray(32768, 'a') +
                                 "</text:p></table:table-cell></table:table-row></table:table>"
                                 "</office:spreadsheet></office:body></office:document-content>",
                             {});
         },
         "The sheet \"T\" has a cell longer than 32767 characters (row 1, column B)"},
        {"csv long cell", [&] { ParseCsv("a,b\nc," + QByteArray(32768, 'x'), "data"); },
         "The sheet \"data\" has a cell longer than 32767 characters (row 2, column B)"},
        {"zip part cap",
         [&] {
             // A 100-byte cap on a single part. Only the shared-strings part is read, so the
             // per-part message must come from it.
             ZipPackage p(FixtureBytes("products.xlsx"), 100, -1);
             p.Read(QStringLiteral("xl/sharedStrings.xml"));
         },
         "xl/sharedStrings.xml unpacks to more than 100 bytes"},
        {"zip total cap",
         [&] {
             ZipPackage p(FixtureBytes("products.xlsx"), -1, 1500);
             // Each sheet read adds to a running total across the package, and somewhere in the
             // four reads the total passes 1500 bytes.
             for (int i = 1; i <= 4; ++i)
                 p.Read(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i));
         },
         "unpacks to more than 1500 bytes"},
        {"csv wide record",
         [&] { SplitCsvRecords(QString(20000, QLatin1Char(',')), QLatin1Char(',')); },
         "more than 16384 columns"},
        {"csv many cells",
         [&] {
             // 400 lines of 16001 fields each make 6400400 cells. Each line stays under the column
             // limit, so only the cell count can stop it.
             SplitCsvRecords((QString(16000, QLatin1Char(',')) + QLatin1Char('\n')).repeated(400),
                             QLatin1Char(','));
         },
         "more than 5000000 cells"},
    };
    for (const auto& row : rows)
        ExpectRefusal(row.read, row.reason, row.where);
    // A part within the bounds still reads.
    ZipPackage fits(FixtureBytes("products.xlsx"), 1 << 20, 1 << 20);
    // Read returns a value for a part within 1 << 20 bytes (1048576).
    EXPECT_TRUE(fits.Read(QStringLiteral("xl/workbook.xml")).has_value());
    // A part that is not in the package gives an empty optional, not a refusal.
    EXPECT_FALSE(fits.Read(QStringLiteral("xl/none.xml")).has_value());
}

TEST(Bounds, DamagedPackagesAndPartsAreRefusedWithAReason)
{
    // With two shared strings, only the indexes 0 and 1 exist.
    const std::vector<QString> two{QStringLiteral("a"), QStringLiteral("b")};
    const std::vector<NumberFormat> plain;
    // Cut to half its length, so the end of the archive is missing.
    QByteArray truncated = FixtureBytes("products.xlsx");
    truncated.truncate(truncated.size() / 2);
    const struct {
        const char* where;
        std::function<void()> read;
        const char* reason;
    } rows[] = {
        {"shared string out of range",
         [&] {
             // Index 2 is one past the two shared strings.
             ParseXlsxWorksheet("<worksheet><sheetData><row><c t=\"s\"><v>2</v></c></row>"
                                "</sheetData></worksheet>",
                                "S", two, plain, false);
         },
         "shared string that does not exist"},
        {"broken sheet xml",
         [&] { ParseXlsxWorksheet("<worksheet><sheetData><row>", "S", two, plain, false); },
         "is not readable XML"},
        {"workbook without relationships",
         [&] { ParseXlsxWorkbook("<workbook/>", "<Relationships", "xl/workbook.xml"); },
         "xl/_rels/workbook.xml.rels is not readable XML"},
        {"truncated package", [&] { ZipPackage p(truncated); },
         "not a workbook package or is damaged"},
        {"ods without spreadsheet",
         [&] {
             // A document body holding text instead of a spreadsheet.
             ParseOdsContent("<office:document-content><office:body><office:text/>"
                             "</office:body></office:document-content>",
                             {});
         },
         "not a spreadsheet"},
    };
    for (const auto& row : rows)
        ExpectRefusal(row.read, row.reason, row.where);
    // An index past the shared strings that is in range reads.
    const SheetCells ok = ParseXlsxWorksheet(
        "<worksheet><sheetData><row><c t=\"s\"><v>1</v></c><c><v>2.50</v></c></row>"
        "</sheetData></worksheet>",
        "S", two, plain, false);
    // Index 1 reads "b". The inline value "2.50" is reformatted as the number "2.5".
    ASSERT_EQ(ok.rows.size(), 1u);
    EXPECT_EQ(ok.rows[0], (QStringList{"b", "2.5"}));
}

// A target resolves against the source part's folder, and a leading "/" starts from the package
// root. "." and ".." are collapsed, and ".." never climbs above the root. An empty source resolves
// from the root.
TEST(Packages, PartNamesResolveAgainstTheirSource)
{
    const struct {
        const char* from;
        const char* target;
        const char* part;
    } rows[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "/xl/styles.xml", "xl/styles.xml"},
        {"xl/workbook.xml", "../xl/./sheet.xml", "xl/sheet.xml"},
        {"xl/workbook.xml", "../../../a.xml", "a.xml"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ResolvePartName(QString::fromUtf8(row.from), QString::fromUtf8(row.target)),
                  QString::fromUtf8(row.part))
            << row.from << " + " << row.target;
    // The relationships part sits in a "_rels" folder beside its source, with ".rels" appended to
    // the name.
    EXPECT_EQ(RelationshipsPartOf(QStringLiteral("xl/workbook.xml")),
              QStringLiteral("xl/_rels/workbook.xml.rels"));
}

TEST(Packages, WorkbookPartListsWorksheetsInItsOwnOrder)
{
    const QByteArray rels =
        "<Relationships>"
        "<Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/a.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"x/chartsheet\" Target=\"chartsheets/c.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"x/worksheet\" Target=\"/xl/worksheets/b.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"x/worksheet\" Target=\"http://e/x.xml\" "
        "TargetMode=\"External\"/>"
        "<Relationship Id=\"rId5\" Type=\"x/sharedStrings\" Target=\"strings.xml\"/>"
        "</Relationships>";
    const struct {
        const char* workbook;
        bool date1904;
    } rows[] = {{"<workbookPr date1904=\"1\"/>", true},
                {"<workbookPr date1904=\"true\"/>", true},
                {"<workbookPr/>", false}};
    // Both "1" and "true" in date1904 turn on the 1904 date system, and an absent attribute leaves
    // it off.
    for (const auto& row : rows) {
        const QByteArray workbook =
            QByteArray("<workbook xmlns:r=\"r\">") + row.workbook +
            "<sheets><sheet name=\"Second\" r:id=\"rId3\"/><sheet name=\"Chart\" "
            "r:id=\"rId2\"/><sheet name=\"Linked\" r:id=\"rId4\"/><sheet name=\"First\" "
            "r:id=\"rId1\"/></sheets></workbook>";
        // Sheets follow the order of the workbook's sheets element, not the relationship ids. The
        // chart sheet and the external target are left out, and the shared-strings target resolves
        // under xl/.
        const XlsxWorkbookInfo info =
            ParseXlsxWorkbook(workbook, rels, QStringLiteral("xl/workbook.xml"));
        ASSERT_EQ(info.sheets.size(), 2u) << row.workbook;
        EXPECT_EQ(info.sheets[0].name, QStringLiteral("Second"));
        EXPECT_EQ(info.sheets[0].part, QStringLiteral("xl/worksheets/b.xml"));
        EXPECT_EQ(info.sheets[1].name, QStringLiteral("First"));
        EXPECT_EQ(info.sheets[1].part, QStringLiteral("xl/worksheets/a.xml"));
        EXPECT_EQ(info.sharedStringsPart, QStringLiteral("xl/strings.xml"));
        EXPECT_EQ(info.date1904, row.date1904) << row.workbook;
    }
}

// A flat OpenDocument file (.fods) is read by the .ods reader: formulas' values, zero padding,
// dates, sheets named like numbers.
TEST(FlatOpenDocument, ReadLikeThePackagedForm)
{
    // Opened in process, so the reader program set by the fixture class below plays no part.
    const auto book = ExcelWorkbook::OpenInProcess(Fixture("products.fods"));
    EXPECT_EQ(book->SheetNames(), (QStringList{"Products", "2014", "1"}));
    const SheetCells& products = book->Sheet(0);
    ASSERT_EQ(products.rows.size(), 3u);
    // Row 0 holds the headings. Formula cells give their computed values ("37.5" is 3 × 12.5), and
    // the first cell keeps its zero padding.
    EXPECT_EQ(products.rows[1], (QStringList{"0006260100101", "شیر پاستوریزه", "3", "12.5", "37.5",
                                             "2026-03-20", "شیر پاستوریزه 3"}));
    EXPECT_EQ(products.rows[2],
              (QStringList{"ABC-123", "Pencil, \"HB\"", "10", "0.1", "1", "2025-12-31", "TRUE"}));
    // An XML file that is no OpenDocument spreadsheet ends in the reader's message.
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.fods"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Well-formed XML, but not an OpenDocument spreadsheet, written under the .fods extension.
    f.write("<?xml version=\"1.0\"?><html/>");
    f.close();
    try {
        ExcelWorkbook::OpenInProcess(other);
        ADD_FAILURE() << "an XML file was read";
    } catch (const ImportError& e) {
        EXPECT_NE(std::string(e.what()).find("not an OpenDocument spreadsheet"), std::string::npos)
            << e.what();
    }
}

TEST(BinaryWorkbooks, XlsbGetsItsOwnMessage)
{
    // A package with the parts of an Excel binary workbook, whatever the file is called.
    QTemporaryDir dir;
    QByteArray zip = FixtureBytes("products.xlsx");
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    {
        // Rename the workbook part inside the archive: same length, so the zip stays valid.
        QByteArray renamed = zip;
        // replace changes every occurrence of the name in the archive, so each place the name is
        // stored changes together.
        renamed.replace("xl/workbook.xml", "xl/workbook.bin");
        // The QFile closes at the end of this block, so the bytes are on disk before OpenInProcess
        // reads the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(renamed);
    }
    try {
        ExcelWorkbook::OpenInProcess(path);
        ADD_FAILURE() << "an .xlsb was read";
    } catch (const ImportError& e) {
        // The whole message is compared, not just a part of it.
        EXPECT_STREQ(e.what(),
                     "Excel binary workbooks (.xlsb) are not read; save the file as .xlsx");
    }
}

// The new formats are read in the reader program too, with its isolation and messages.
class FormatsInReaderProgram : public ::testing::Test {
protected:
    // Routes ExcelWorkbook::Open through the separate reader program at VANTU_XLS_READER for the
    // tests of this class.
    void SetUp() override { ExcelWorkbook::SetReaderProgram(QStringLiteral(VANTU_XLS_READER)); }
    // Clears the setting so later tests in the binary open workbooks without the reader program.
    void TearDown() override { ExcelWorkbook::SetReaderProgram({}); }
};

TEST_F(FormatsInReaderProgram, ReadsTheSameAsInProcess)
{
    for (const char* name :
         {"products.xlsx", "products.ods", "products.csv", "persian-1256.csv", "utf16.csv"}) {
        // Open goes through the reader program, OpenInProcess does not. Their serialized workbooks
        // must match byte for byte.
        const auto outside = ExcelWorkbook::Open(Fixture(name));
        const auto inside = ExcelWorkbook::OpenInProcess(Fixture(name));
        EXPECT_EQ(outside->Serialize(), inside->Serialize()) << name;
        // Guards against both sides agreeing only because each produced an empty workbook.
        EXPECT_FALSE(outside->SheetNames().isEmpty()) << name;
    }
}

TEST_F(FormatsInReaderProgram, RefusalsCarryTheReadersMessage)
{
    QTemporaryDir dir;
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void
    // and this lambda returns the path.
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // Only the first 1500 bytes of the .xls fixture are kept, under an .xlsx name.
    QByteArray startOfXls = FixtureBytes("products.xls");
    startOfXls.truncate(1500);
    QByteArray half = FixtureBytes("products.ods");
    half.truncate(half.size() / 2);
    const struct {
        QString path;
        const char* reason;
    } rows[] = {
        {Fixture("repeated-rows.ods"), "too large to read: more than 1048576 rows"},
        {write("text.xlsx", "Code,Title\n"), "not an Excel workbook (.xlsx) or OpenDocument"},
        {write("half.ods", half), "not a workbook package or is damaged"},
        {write("protected.xlsx", startOfXls), "protected by a password or is damaged"},
        {Fixture("encrypted.ods"), "protected by a password"},
        {write("other.zip.ods",
               QByteArray::fromHex("504b0506000000000000000000000000000000000000")),
         "neither an Excel workbook (.xlsx) nor an OpenDocument spreadsheet"},
    };
    for (const auto& row : rows) {
        TExcelConnection connection;
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(row.path);
        try {
            connection.Open();
            ADD_FAILURE() << row.path.toStdString() << " was read";
        } catch (const ImportError& e) {
            EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos)
                << row.path.toStdString() << " -> " << e.what();
        }
        // After a refused Open, the connection must not report itself connected.
        EXPECT_FALSE(connection.Connected());
    }
    // The content decides, not the name: an .xls workbook saved as .xlsx still reads.
    const QString renamed = write("renamed.xlsx", FixtureBytes("products.xls"));
    // The .xls fixture has three sheets, with no Numbers sheet as in the packages, and its names
    // carry no "$" suffix when read through ExcelWorkbook.
    EXPECT_EQ(ExcelWorkbook::Open(renamed)->SheetNames(),
              (QStringList{"Products", "Empty", "برگه دوم"}));
}

} // namespace
