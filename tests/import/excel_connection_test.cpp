/*
 * Tests an Excel import layer that presents a workbook through a connection and query pair shaped
 * like a database API. A path becomes a connection string, and opening it turns each sheet into a
 * table named with a trailing "$". A query bound to an open connection accepts only a select-all
 * statement naming one sheet, and yields text records walked with First, Next and Eof. Every
 * failure checked here raises ImportError and leaves the connection or query inactive. A fixture
 * points the workbook reader at an external program for the tests that use it.
 */
#include "import/ExcelConnection.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantu::import;

namespace {

QString Fixture(const char* name)
{
    // VANTU_SOURCE_DIR must expand to a string literal; adjacent literals join, so fixtures are
    // found whatever the working directory.
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/import/fixtures/") + QString::fromUtf8(name);
}

// The query is declared after the connection it points to, so it is destroyed first and never
// outlives that pointer.
struct Opened {
    TExcelConnection connection;
    TExcelQuery query;
    explicit Opened(const QString& path)
    {
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(path);
        // The connection opens before the query is attached, so each test starts with the workbook
        // already read.
        connection.Open();
        query.Connection = &connection;
    }
    void Select(const QString& table)
    {
        // Reselecting on the same query replaces the previous result, as the switch to "Empty$"
        // below relies on.
        query.SQL = QStringLiteral("Select * From [%1]").arg(table);
        query.Open();
    }
};

// Reads the current record by field index so that whole rows compare at once; with no fields it
// returns an empty list.
QStringList Record(const TExcelQuery& q)
{
    QStringList values;
    for (int i = 0; i < q.FieldCount(); ++i)
        values.append(q.Value(i));
    return values;
}

TEST(ExcelConnection, ConnectionStringIsTheProvidersAndKeepsOddPathsWhole)
{
    EXPECT_EQ(TExcelConnection::ConnectionStringFor(QStringLiteral("/data/a.xls")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/a.xls;"
                             "Extended Properties=\"Excel 8.0;IMEX=1;\""));
    // A semicolon or double quote written raw would split or end the Data Source value, so each of
    // these paths must come back unchanged from DataSourceOf.
    const QString paths[] = {QStringLiteral("/data/a.xls"), QStringLiteral("/data/x;y/b.xls"),
                             QStringLiteral("/data/\"quoted\"/c.xls"),
                             QStringLiteral("/داده ها/برچسب.xls")};
    for (const QString& path : paths)
        EXPECT_EQ(TExcelConnection::DataSourceOf(TExcelConnection::ConnectionStringFor(path)), path)
            << path.toStdString();
}

TEST(ExcelConnection, TablesAreTheSheetsInWorkbookOrder)
{
    Opened book(Fixture("products.xls"));
    // Table names are sheet names plus "$", kept in workbook order, and an empty sheet still
    // counts.
    EXPECT_EQ(book.connection.GetTableNames(),
              (QStringList{QStringLiteral("Products$"), QStringLiteral("Empty$"),
                           QStringLiteral("برگه دوم$")}));
    EXPECT_EQ(book.connection.Workbook().SheetNames().size(), 3);
}

TEST(ExcelConnection, FirstRowNamesTheFieldsAndEveryValueIsText)
{
    Opened book(Fixture("products.xls"));
    book.Select(QStringLiteral("Products$"));
    ASSERT_TRUE(book.query.Active());
    EXPECT_EQ(book.query.FieldNames(), (QStringList{"Code", "Title", "Count", "Price", "Made"}));
    // The wholly empty row between the data rows is not a record.
    ASSERT_EQ(book.query.RecordCount(), 4);
    // Trailing empty cells come back as "" rather than as shorter rows, and numbers and dates come
    // back as text.
    const QStringList expected[] = {
        {"9771210107001", "شیر پاستوریزه", "3", "12.5", "2026-03-20"},
        {"4006381333931", "Pencil", "10", "0.1", "2025-12-31"},
        {"ABC-123", "قلم آبی", "1", "1234567", ""},
        {"96385074", "آخر", "2", "", ""},
    };
    int row = 0;
    // The row counter advances together with Next, so the check below confirms that Eof turned
    // true after exactly four records.
    for (book.query.First(); !book.query.Eof(); book.query.Next(), ++row)
        EXPECT_EQ(Record(book.query), expected[row]) << "record " << row;
    EXPECT_EQ(row, 4);
    book.query.First();
    // FieldByName ignores surrounding spaces and case, so " title " finds "Title"; an unknown name
    // throws instead of returning empty.
    EXPECT_EQ(book.query.FieldByName(QStringLiteral(" title ")), QStringLiteral("شیر پاستوریزه"));
    EXPECT_THROW(book.query.FieldByName(QStringLiteral("Nothing")), ImportError);
}

TEST(ExcelConnection, BlankHeadersGetTheProvidersNamesAndEmptySheetsNoFields)
{
    Opened book(Fixture("products.xls"));
    book.Select(QStringLiteral("برگه دوم$"));
    // The blank second header cell is named F2, after its column position.
    EXPECT_EQ(book.query.FieldNames(), (QStringList{"نام", "F2", "Value"}));
    ASSERT_EQ(book.query.RecordCount(), 1);
    EXPECT_EQ(Record(book.query), (QStringList{"الف", "middle", "-7"}));

    book.Select(QStringLiteral("Empty$"));
    EXPECT_EQ(book.query.FieldCount(), 0);
    EXPECT_EQ(book.query.RecordCount(), 0);
    // An empty sheet gives no fields and no records, and Eof is already true.
    EXPECT_TRUE(book.query.Eof());

    Opened header(Fixture("headers.xls"));
    header.Select(QStringLiteral("OnlyHeader$"));
    EXPECT_EQ(header.query.FieldNames(), (QStringList{"Code", "Title"}));
    // A header row alone gives field names but no records.
    EXPECT_EQ(header.query.RecordCount(), 0);
}

TEST(ExcelConnection, QueryFormsThatNameASheet)
{
    // Accepted variations: keyword case, a trailing semicolon, extra spaces, a quoted name inside
    // the brackets, and a sheet named without "$".
    const char* accepted[] = {"Select * From [Products$]", "select * from [products$];",
                              "  SELECT   *  FROM  ['Products$']  ", "Select * From [Products]"};
    for (const char* sql : accepted) {
        // A fresh connection for each form keeps one result from carrying into the next.
        Opened book(Fixture("products.xls"));
        book.query.SQL = QString::fromUtf8(sql);
        EXPECT_NO_THROW(book.query.Open()) << sql;
        EXPECT_EQ(book.query.RecordCount(), 4) << sql;
    }
}

TEST(ExcelConnection, EverythingElseIsRefusedWithAReason)
{
    const struct {
        const char* sql;
        const char* reason;
    } rows[] = {
        {"Select Code From [Products$]", "Only \"Select * From [sheet]\""},
        {"Select * From [Products$]; Drop Table [Products$]", "Only \"Select * From [sheet]\""},
        {"Delete From [Products$]", "Only \"Select * From [sheet]\""},
        {"Select * From [Nowhere$]", "no sheet named \"Nowhere\""},
    };
    // A column list, a second statement after the semicolon and a non-select statement all get the
    // same wording; an unknown sheet is reported without its "$".
    for (const auto& row : rows) {
        Opened book(Fixture("products.xls"));
        book.query.SQL = QString::fromUtf8(row.sql);
        try {
            book.query.Open();
            ADD_FAILURE() << "accepted: " << row.sql;
        } catch (const ImportError& e) {
            EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos)
                << row.sql << " -> " << e.what();
        }
        // A refused statement must leave the query inactive.
        EXPECT_FALSE(book.query.Active()) << row.sql;
    }
}

TEST(ExcelConnection, UnreadableFilesFailWithAMessage)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("not-a-workbook.xls"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Code,Title\n1,One\n");
    }
    const QString truncated = dir.filePath(QStringLiteral("truncated.xls"));
    {
        QFile in(Fixture("products.xls"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Keeps only the first 1500 bytes of a real workbook.
        out.write(in.read(1500));
    }
    // Besides the two bad files, a missing file and a directory must fail the same way.
    const QString rows[] = {text, truncated, dir.filePath(QStringLiteral("missing.xls")),
                            dir.path()};
    for (const QString& path : rows) {
        TExcelConnection connection;
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(path);
        EXPECT_THROW(connection.Open(), ImportError) << path.toStdString();
        // After a failed Open the connection reports not connected, and listing tables throws.
        EXPECT_FALSE(connection.Connected());
        EXPECT_THROW(connection.GetTableNames(), ImportError);
    }
    TExcelConnection none;
    // A connection with no connection string also throws on Open.
    EXPECT_THROW(none.Open(), ImportError);
}

} // namespace

namespace {

// The reader program is set for the whole test program: the import reads workbooks in it.
class ReaderProgram : public ::testing::Test {
protected:
    void SetUp() override { ExcelWorkbook::SetReaderProgram(QStringLiteral(VANTU_XLS_READER)); }
    // Clearing the program with an empty string after each test keeps the setting from reaching
    // tests outside this fixture.
    void TearDown() override { ExcelWorkbook::SetReaderProgram({}); }
};

// Only the reader program reads .xls: in this process the other formats are read, an .xls is
// refused naming the program.
TEST_F(ReaderProgram, OnlyTheReaderProgramReadsXls)
{
    for (const char* name : {"products.xls", "headers.xls"}) {
        // Open goes through the reader program, whereas OpenInProcess refuses an .xls and names
        // that program in its message.
        const auto outside = ExcelWorkbook::Open(Fixture(name));
        EXPECT_FALSE(outside->SheetNames().isEmpty()) << name;
        try {
            ExcelWorkbook::OpenInProcess(Fixture(name));
            ADD_FAILURE() << name << " was read in process";
        } catch (const ImportError& e) {
            EXPECT_NE(std::string(e.what()).find("vantu-xls-reader"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(ReaderProgram, DamagedFilesThatCrashTheReaderEndInAMessage)
{
    // Found by fuzzing an earlier file reader: the first made it read outside its buffers, the
    // second crashed it. Neither may take the program down.
    for (const char* name : {"damaged-sheet-name.xls", "damaged-crashes-reader.xls"}) {
        TExcelConnection connection;
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(Fixture(name));
        try {
            connection.Open();
            ADD_FAILURE() << name << " was read";
        } catch (const ImportError& e) {
            // Only a non-empty message is required, since the reader's failure text differs
            // between these files.
            EXPECT_FALSE(std::string(e.what()).empty()) << name;
        }
        EXPECT_FALSE(connection.Connected()) << name;
    }
}

TEST_F(ReaderProgram, RefusalsCarryTheReadersMessage)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("plain.xls"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    try {
        ExcelWorkbook::Open(text);
        ADD_FAILURE() << "a text file was read";
    } catch (const ImportError& e) {
        // The text of the reader's own refusal is carried into the ImportError.
        EXPECT_NE(std::string(e.what()).find("not an OLE compound file"), std::string::npos)
            << e.what();
    }
}

} // namespace
