// The .xls record reader: the public workbooks of ../shared/spreadsheets cell for cell as an
// independent reader reads them (tests/xls/expected, written by make_expected.py), the refusals
// with their reasons, and hand-built records (make_biff_fixtures.py) for the cases the public
// files lack.
#include "import/WorkbookFormats.h"
#include "import/xls/XlsReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vantu::import;

namespace {

QString Shared(const QString& name)
{
    return QStringLiteral(VANTU_SHARED_SPREADSHEETS "/") + name;
}

QString Here(const QString& relative)
{
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/xls/") + relative;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Escape(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

// The form of tests/xls/expected: "== name", then the rows' cells separated by tabs.
QString Dump(const std::vector<SheetCells>& sheets)
{
    QString out;
    for (const SheetCells& sheet : sheets) {
        out += QStringLiteral("== ") + sheet.name + u'\n';
        for (const QStringList& row : sheet.rows) {
            QStringList cells;
            for (int c = 0; c < sheet.columnCount; ++c)
                cells << Escape(row.value(c));
            out += cells.join(u'\t') + u'\n';
        }
    }
    return out;
}

std::vector<SheetCells> Read(const QString& path)
{
    return xls::ReadXlsBytes(Bytes(path));
}

class SharedWorkbooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(Shared(QStringLiteral("README.md"))).isFile())
            << "the public workbooks are missing: expected at " VANTU_SHARED_SPREADSHEETS
               " (a copy of shared/ beside the project's clone)";
    }
};

// Every file the second reader reads, cell for cell.
TEST_F(SharedWorkbooks, ReadCellForCellAsTheSecondReader)
{
    const QStringList expected =
        QDir(Here(QStringLiteral("expected"))).entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_GE(expected.size(), 19);
    for (const QString& file : expected) {
        const QString workbook = file.chopped(4);
        SCOPED_TRACE(workbook.toStdString());
        try {
            const QString got = Dump(Read(Shared(workbook)));
            const QString want = QString::fromUtf8(Bytes(Here(QStringLiteral("expected/")) + file));
            const QStringList gotLines = got.split(u'\n'), wantLines = want.split(u'\n');
            for (qsizetype i = 0; i < std::max(gotLines.size(), wantLines.size()); ++i)
                ASSERT_EQ(gotLines.value(i), wantLines.value(i)) << "line " << i + 1;
        } catch (const ImportError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// What the second reader cannot read, or reads only in part.
TEST_F(SharedWorkbooks, FilesTheSecondReaderRefusesReadOrEndInAReason)
{
    const struct {
        const char* file;
        const char* sheet; // with the cell below; empty when the file is refused
        int row, column;
        const char* text;
        const char* refusal;
    } rows[] = {
        // Its shared-string table states a wrong unique count.
        {"calamine__gh548_incorrect_sst_unique_count.xls", "System Level Data", 9, 2,
         "11th May 2023", ""},
        // A formula xlrd cannot parse: its stored result is what counts.
        {"xlrd__invalid_formula.xls", "", 0, 0, "", ""},
        {"calamine__issue_385.xls", "", 0, 0, "", "protected by a password"},
        {"calamine__too_small.xls", "", 0, 0, "", "not an OLE compound file"},
        {"calamine__OOM_alloc3.xls", "", 0, 0, "", "damaged"},
        {"xlrd__biff4_no_format_no_window2.xls", "", 0, 0, "", "Excel 4.0 or older"},
        // An inconsistent sector chain that libgsf reads past: what is there is read.
        {"xlrd__corrupted_error.xls", "", 0, 0, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        std::string refusal;
        std::vector<SheetCells> sheets;
        try {
            sheets = Read(Shared(QString::fromUtf8(row.file)));
        } catch (const ImportError& e) {
            refusal = e.what();
        }
        if (*row.refusal) {
            EXPECT_NE(refusal.find(row.refusal), std::string::npos) << refusal;
            continue;
        }
        ASSERT_EQ(refusal, "");
        ASSERT_FALSE(sheets.empty());
        if (!*row.sheet)
            continue;
        const auto sheet = std::find_if(sheets.begin(), sheets.end(), [&](const SheetCells& s) {
            return s.name == QString::fromUtf8(row.sheet);
        });
        ASSERT_NE(sheet, sheets.end());
        ASSERT_GT(std::ssize(sheet->rows), row.row);
        EXPECT_EQ(sheet->rows[std::size_t(row.row)].value(row.column), QString::fromUtf8(row.text));
    }
}

// Cells written by hand: what the public files do not show.
TEST(BiffRecords, CellsAsTheImportReadsThem)
{
    const struct {
        const char* file;
        int sheet, row, column;
        const char* text;
    } rows[] = {
        {"formulas.xls", 0, 1, 0, "12.5"},            // a number result
        {"formulas.xls", 0, 1, 1, "متن فرمول"},       // text from the STRING record after it
        {"formulas.xls", 0, 2, 0, "TRUE"},            // booleans
        {"formulas.xls", 0, 2, 1, "FALSE"},           //
        {"formulas.xls", 0, 3, 0, "#DIV/0!"},         // errors
        {"formulas.xls", 0, 3, 1, "#N/A"},            //
        {"formulas.xls", 0, 4, 0, ""},                // an empty string
        {"formulas.xls", 0, 4, 1, "626010010123"},    // a long number, whole
        {"formats.xls", 0, 0, 0, "0006260100101"},    // zero padding keeps its leading zeros
        {"formats.xls", 0, 0, 1, "255:10:10"},        // [hh]:mm:ss keeps whole days
        {"formats.xls", 0, 0, 2, "2026-03-20"},       // a custom date format
        {"formats.xls", 0, 0, 3, "18:00:00"},         // a time
        {"formats.xls", 0, 1, 0, "0000000000042"},    // RK, an integer
        {"formats.xls", 0, 2, 1, "1900-01-07"},       // MULRK with a built-in date format
        {"formats.xls", 0, 2, 2, "0000000000012.34"}, // MULRK, a number in hundredths
        {"formats.xls", 0, 3, 0, "TRUE"},             // BOOLERR
        {"formats.xls", 0, 3, 1, "#REF!"},            //
        // A shared string whose characters change width in its CONTINUE record.
        {"formats.xls", 1, 4, 2, "ببببببببببببببببببببxxxxxxxxxxxxxxxxxxxx"},
        {"excel95-1256.xls", 0, 0, 0, "کد"},         // Excel 95 text in Windows-1256
        {"excel95-1256.xls", 0, 1, 1, "شير"},        //
        {"excel95-1256.xls", 0, 2, 0, "1904-01-01"}, // the 1904 date system
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + std::to_string(row.row) + "," +
                     std::to_string(row.column));
        try {
            const std::vector<SheetCells> sheets =
                Read(Here(QStringLiteral("fixtures/")) + QString::fromUtf8(row.file));
            ASSERT_GT(std::ssize(sheets), row.sheet);
            const SheetCells& sheet = sheets[std::size_t(row.sheet)];
            ASSERT_GT(std::ssize(sheet.rows), row.row);
            EXPECT_EQ(sheet.rows[std::size_t(row.row)].value(row.column),
                      QString::fromUtf8(row.text));
        } catch (const ImportError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    const std::vector<SheetCells> sheets = Read(Here(QStringLiteral("fixtures/excel95-1256.xls")));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("برگه"));
}

// A workbook LibreOffice saved as .xls (formulas, dates, zero padding, three sheets; made from
// the flat OpenDocument fixture) reads as that fixture does.
TEST(BiffRecords, LibreOfficeWorkbookReadsLikeItsSource)
{
    const QString xls = Dump(Read(Here(QStringLiteral("fixtures/libreoffice.xls"))));
    QString fods = Dump(ReadFlatOds(
        Bytes(QStringLiteral(VANTU_SOURCE_DIR "/tests/import/fixtures/products.fods"))));
    // LibreOffice stores 0 as the result of the text formula whose value it took from the file
    // without computing it; the stored result is what a reader shows.
    fods.replace(QStringLiteral("\tشیر پاستوریزه 3\n"), QStringLiteral("\t0\n"));
    EXPECT_EQ(xls.toStdString(), fods.toStdString());
    EXPECT_TRUE(xls.contains(QStringLiteral("0006260100101\tشیر پاستوریزه\t3\t12.5\t37.5\t")))
        << xls.toStdString();
}

TEST(BiffRecords, RefusalsSayWhy)
{
    const struct {
        const char* file;
        const char* message;
    } rows[] = {
        {"protected.xls", "The workbook is protected by a password and cannot be read."},
        {"excel4.xls", "saved by Excel 4.0 or older"},
        {"long-cell.xls", "The sheet \"Long\" has a cell longer than 32767 characters (row 3, "
                          "column B); it is not read."},
        // The count it states is not believed: one string, then the table ends.
        {"huge-sst.xls", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        std::string message;
        try {
            Read(Here(QStringLiteral("fixtures/")) + QString::fromUtf8(row.file));
        } catch (const ImportError& e) {
            message = e.what();
        }
        if (*row.message)
            EXPECT_NE(message.find(row.message), std::string::npos) << message;
        else
            EXPECT_EQ(message, "");
    }
    // Damaged streams: records cut short, a sheet that points past the stream.
    QByteArray cut = Bytes(Here(QStringLiteral("fixtures/formulas.xls")));
    for (const qsizetype at : {qsizetype(520), qsizetype(600)}) {
        QByteArray stream = cut.mid(512, at - 512);
        try {
            xls::ReadBiffStream(stream);
            ADD_FAILURE() << "a cut stream was read";
        } catch (const ImportError& e) {
            EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        }
    }
}

} // namespace
