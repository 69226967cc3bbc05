// data: a data file's sheet names, or one sheet's cells as CSV exactly as the import reads them
// (row r, column c is record r, field c); a sheet's name matches before a position, for data
// and import alike.
#include "cli_run.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vantu::testing::Cli;
using vantu::testing::CliRun;

// Paths are built from VANTU_SOURCE_DIR, fixed at build time, so fixtures are read from the source
// tree wherever the test runs.
QString Fixture(const char* relative)
{
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/") + QString::fromUtf8(relative);
}

TEST(CliData, SheetNamesOrOneSheetAsCsv)
{
    const QString fods = Fixture("import/fixtures/products.fods");
    const QString xls = Fixture("xls/fixtures/formats.xls");
    // Each row gives the arguments and the exact stdout. Sheet names end in \n and CSV records in
    // \r\n. A field with a comma or quote is quoted, with inner quotes doubled. The names row
    // gives the order Products, 2014, 1. So --sheet 2 and --sheet 2014 print the same sheet, while
    // --sheet 1 gives the sheet named 1 rather than Products.
    const struct {
        const char* where;
        QStringList args;
        const char* out;
    } rows[] = {
        {"names", {"data", fods}, "Products\n2014\n1\n"},
        {"quoted fields, formulas' values, padding, dates",
         {"data", fods, "--sheet", "Products"},
         "Code,Title,Count,Price,Total,Made,Label\r\n"
         "0006260100101,شیر پاستوریزه,3,12.5,37.5,2026-03-20,شیر پاستوریزه 3\r\n"
         "ABC-123,\"Pencil, \"\"HB\"\"\",10,0.1,1,2025-12-31,TRUE\r\n"},
        // A sheet's name before a position: "1" is the sheet named "1", "2014" the one named so.
        {"name 1", {"data", fods, "--sheet", "1"}, ",named one\r\n"},
        {"name 2014", {"data", fods, "--sheet", "2014"}, "Year\r\n2014\r\n"},
        {"position 2", {"data", fods, "--sheet", "2"}, "Year\r\n2014\r\n"},
        // Empty rows and leading columns stay: the only cell is C5.
        {"xls, empty rows and columns kept",
         {"data", xls, "--sheet", "Split"},
         ",,\r\n,,\r\n,,\r\n,,\r\n,,ببببببببببببببببببببxxxxxxxxxxxxxxxxxxxx\r\n"},
        {"xls names", {"data", xls}, "Formats\nSplit\n"},
    };
    // Every row is checked even after a failure. Each message names the row, and stderr is shown
    // when the exit code differs.
    for (const auto& row : rows) {
        const CliRun run = Cli(row.args);
        EXPECT_EQ(run.exitCode, 0) << row.where << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(row.out)) << row.where;
    }
}

TEST(CliData, ExitCodesAsImport)
{
    QTemporaryDir dir;
    const QString xlsb = dir.filePath(QStringLiteral("book.xlsb"));
    {
        QFile f(xlsb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QFile in(Fixture("import/fixtures/products.xlsx"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // Renames the workbook part inside the archive bytes so the file presents as a binary
        // workbook. Both names are 15 bytes long, so every offset in the archive still holds.
        f.write(in.readAll().replace("xl/workbook.xml", "xl/workbook.bin"));
    }
    const QString fods = Fixture("import/fixtures/products.fods");
    // Exit code 2 marks usage errors: an unknown sheet or position, no file, or an unknown
    // argument. Exit code 1 marks a file that cannot be read. stderr only has to contain the given
    // text.
    const struct {
        const char* where;
        QStringList args;
        int exitCode;
        const char* err;
    } rows[] = {
        {"unknown sheet", {"data", fods, "--sheet", "Nope"}, 2, "the data file has no sheet Nope"},
        {"no such position", {"data", fods, "--sheet", "4"}, 2, "the data file has no sheet 4"},
        {"no file", {"data"}, 2, "data takes a data file"},
        {"unknown argument", {"data", fods, "--set", "1"}, 2, "unknown argument: --set"},
        {"missing file", {"data", dir.filePath(QStringLiteral("none.xls"))}, 1, "no such file"},
        {"password", {"data", Fixture("xls/fixtures/protected.xls")}, 1, "protected by a password"},
        {"long cell",
         {"data", Fixture("xls/fixtures/long-cell.xls")},
         1,
         "The sheet \"Long\" has a cell longer than 32767 characters (row 3, column B)"},
        {"xlsb",
         {"data", xlsb},
         1,
         "Excel binary workbooks (.xlsb) are not read; save the file as .xlsx"},
    };
    for (const auto& row : rows) {
        const CliRun run = Cli(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.where << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.err)))
            << row.where << ": " << run.err.toStdString();
        // A failed run prints no partial CSV on stdout.
        EXPECT_TRUE(run.out.isEmpty()) << row.where;
    }
}

} // namespace
