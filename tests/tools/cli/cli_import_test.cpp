// import: sets generated from a data file's rows without a display, in row order, refused
// values listed by row and column with nothing written, and the exit codes scripts rely on.
#include "cli_run.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vantu::testing::Cli;
using vantu::testing::CliRun;

// A label with a text and an EAN-13 barcode, and a second set that serves as another template.
const char* const kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="3.61.2" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="2" Type="0" Width="210" Height="297" LeftMargin="5" TopMargin="5" RightMargin="5" BottomMargin="5">
    <TUnit Col="2" Row="2" Top="5" Left="5" BoxWidth="51" BoxHeight="34" PrintBorder="0" SetCount="2">
      <TSet1 Title="t" Count="1">
        <Label1 Name="Label1" Top="5" Left="5" Width="200" Height="40" Angle="0" Font="Vantu,178,0,24,1" Text="x" Border="0" Transparent="1" HAlignment="2" VAlignment="2" BackColor="clWhite" Enabled="1"/>
        <BarCode1 Name="BarCode1" Top="60" Left="5" Width="300" Height="150" Angle="0" Font="Vantu,1,0,12,0" Barcode="9771210107001" ShowText="1" BarcodeSymbology="2" Enabled="1"/>
        <Image1 Name="Image1" Top="1" Left="1" Width="9" Height="9" Src="" Enabled="1"/>
      </TSet1>
      <TSet2 Title="u" Count="1">
        <BarCode2 Name="BarCode2" Top="1" Left="1" Width="300" Height="150" Angle="0" Font="Vantu,1,0,12,0" Barcode="ABC" ShowText="1" BarcodeSymbology="8" Enabled="1"/>
      </TSet2>
    </TUnit>
  </TPage>
</TVantuBarcode>
)";

// All import fixtures live in tests/import/fixtures under the source tree.
QString Fixture(const char* name)
{
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/import/fixtures/") + QString::fromUtf8(name);
}

// Title and Barcode attributes of the sets written, in their order.
QStringList TitlesAndValues(const QString& path)
{
    QFile f(path);
    // An unreadable file yields the single entry "no file", so comparisons fail visibly instead of
    // matching an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file")};
    // The lookbehind stops ShowText from matching as Text. BarcodeSymbology never matches because
    // Barcode must be followed directly by =".
    static const QRegularExpression attribute(
        QStringLiteral(R"#((?<![A-Za-z])(Title|Barcode|Text)="([^"]*)")#"));
    QStringList found;
    // The whole file is scanned as UTF-8, so matches come in document order.
    for (auto it = attribute.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
        const auto m = it.next();
        found << m.captured(1) + QLatin1Char('=') + m.captured(2);
    }
    return found;
}

// Each test gets a fresh temporary directory with the template written into it. out is only a
// path, and the command is expected to create it.
class CliImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(templatePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTemplate);
    }
    QTemporaryDir dir;
    // Initialised from dir, which works only because dir is declared first.
    QString templatePath = dir.filePath("template.vlb");
    QString out = dir.filePath("out.vlb");
};

TEST_F(CliImport, NewSetsFollowTheExistingOnesInRowOrder)
{
    const CliRun run =
        Cli({"import", templatePath, "--data", Fixture("labels.xls"), "--title", "Name", "--count",
             "=2", "--map", "BarCode1=Code", "--map", "Label1=Name", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // stdout is the number of sets added: one for each of the three data rows, sheet rows 2 to 4.
    EXPECT_EQ(run.out, QStringLiteral("3\n"));
    EXPECT_EQ(
        TitlesAndValues(out),
        (QStringList{"Title=t", "Text=x", "Barcode=9771210107001", "Title=u", "Barcode=ABC",
                     "Title=اول", "Text=اول", "Barcode=5901234123457", "Title=دوم", "Text=دوم",
                     "Barcode=4006381333931", "Title=سوم", "Text=سوم", "Barcode=9771210107001"}));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The substring search also covers SetCount. Three matches means one per new set, since the
    // template's own sets keep Count="1".
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QStringLiteral("Count=\"2\"")), 3);
}

// A sheet's exact name comes before a position: "2014" is the sheet named so (it has one data
// row), "1" the sheet named "1" (a header only), not the first sheet.
TEST_F(CliImport, SheetNameMatchesBeforeAPosition)
{
    const QString data = Fixture("products.fods");
    const struct {
        const char* sheet;
        const char* title;
        const char* out;
    } rows[] = {{"2014", "Year", "1\n"}, {"1", "named one", "0\n"}, {"3", "named one", "0\n"}};
    for (const auto& row : rows) {
        const CliRun run = Cli({"import", templatePath, "--data", data, "--sheet", row.sheet,
                                "--title", row.title, "-o", out});
        EXPECT_EQ(run.exitCode, 0) << row.sheet << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(row.out)) << row.sheet;
    }
}

TEST_F(CliImport, RefusedValuesAreListedByRowAndColumnAndNothingIsWritten)
{
    // Counts "x" and "-2" in rows 3 and 4; as Code 128 in set 2 every code reads.
    const CliRun counts = Cli({"import", templatePath, "--data", Fixture("labels.xls"), "--set",
                               "2", "--count", "Count", "--map", "BarCode2=Code", "-o", out});
    // 4 is the code for refused cell values, set apart from 2 for usage and 1 for unreadable
    // files. Row numbers count the header as row 1.
    EXPECT_EQ(counts.exitCode, 4);
    EXPECT_EQ(
        counts.err.split(u'\n', Qt::SkipEmptyParts),
        (QStringList{"row 3, column Count: the print count is not a whole number of 0 or more",
                     "row 4, column Count: the print count is not a whole number of 0 or more"}));
    EXPECT_TRUE(counts.out.isEmpty());
    // One refused cell is enough to keep the output file from being written.
    EXPECT_FALSE(QFile::exists(out));
    // The product names are no EAN-13 values.
    const CliRun values = Cli({"import", templatePath, "--data", Fixture("labels.xls"), "--map",
                               "BarCode1=Name", "-o", out});
    EXPECT_EQ(values.exitCode, 4);
    const QStringList lines = values.err.split(u'\n', Qt::SkipEmptyParts);
    // One line per data row, since no name is a valid EAN-13 value. Only the first line's row and
    // column prefix is checked; the reason text itself is not.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("row 2, column Name: ")))
        << lines[0].toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CliImport, ExitCodesForUsageUnknownNamesAndUnreadableFiles)
{
    const QString data = Fixture("labels.xls");
    const struct {
        const char* name;
        QStringList args;
        int exitCode;
    } rows[] = {
        {"no -o", {"import", templatePath, "--data", data}, 2},
        {"no --data", {"import", templatePath, "-o", out}, 2},
        {"unknown column",
         {"import", templatePath, "--data", data, "--map", "BarCode1=Nope", "-o", out},
         2},
        {"unknown element",
         {"import", templatePath, "--data", data, "--map", "Nothing=Code", "-o", out},
         2},
        {"a picture",
         {"import", templatePath, "--data", data, "--map", "Image1=Code", "-o", out},
         2},
        {"unknown title column",
         {"import", templatePath, "--data", data, "--title", "Nope", "-o", out},
         2},
        {"set beyond the document",
         {"import", templatePath, "--data", data, "--set", "3", "-o", out},
         2},
        {"unknown sheet",
         {"import", templatePath, "--data", data, "--sheet", "Nope", "-o", out},
         2},
        {"fixed count not whole",
         {"import", templatePath, "--data", data, "--count", "=x", "-o", out},
         2},
        {"no data file",
         {"import", templatePath, "--data", dir.filePath("none.xls"), "-o", out},
         1},
        {"no template", {"import", dir.filePath("none.vlb"), "--data", data, "-o", out}, 1},
        {"damaged workbook",
         {"import", templatePath, "--data", Fixture("damaged-crashes-reader.xls"), "-o", out},
         1},
    };
    for (const auto& r : rows) {
        const CliRun run = Cli(r.args);
        EXPECT_EQ(run.exitCode, r.exitCode) << r.name << ": " << run.err.toStdString();
        // Every failure must explain itself on stderr and leave no output file behind.
        EXPECT_FALSE(run.err.isEmpty()) << r.name;
        EXPECT_FALSE(QFile::exists(out)) << r.name;
    }
}

TEST_F(CliImport, PersianDigitsReadAsDigitsWhereASymbologyTakesOnlyDigits)
{
    // A CSV as a Persian spreadsheet program writes it: Extended Arabic-Indic digits.
    const QString data = dir.filePath(QStringLiteral("persian.csv"));
    QFile csv(data);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // One header line and one data row, written as UTF-8.
    csv.write(QStringLiteral("Name,Code,Link\nیک,۴۰۰۶۳۸۱۳۳۳۹۳۱,کد ۱۲۳\n").toUtf8());
    csv.close();

    // EAN-13 takes digits only: the value is written with ASCII digits and is accepted.
    const CliRun ean = Cli({"import", templatePath, "--data", data, "--map", "BarCode1=Code",
                            "--map", "Label1=Name", "-o", out});
    ASSERT_EQ(ean.exitCode, 0) << ean.err.toStdString();
    EXPECT_TRUE(TitlesAndValues(out).contains(QStringLiteral("Barcode=4006381333931")));
    EXPECT_TRUE(TitlesAndValues(out).contains(QStringLiteral("Text=یک")));

    // QR Code carries any text: the digits stay as the cell holds them.
    QFile::remove(out);
    QFile qrTemplate(templatePath);
    ASSERT_TRUE(qrTemplate.open(QIODevice::WriteOnly));
    // Only BarCode2 has BarcodeSymbology="8", so the replacement changes set 2 alone.
    qrTemplate.write(
        QByteArray(kTemplate).replace("BarcodeSymbology=\"8\"", "BarcodeSymbology=\"53\""));
    qrTemplate.close();
    const CliRun qr = Cli({"import", templatePath, "--data", data, "--set", "2", "--map",
                           "BarCode2=Link", "-o", out});
    ASSERT_EQ(qr.exitCode, 0) << qr.err.toStdString();
    EXPECT_TRUE(TitlesAndValues(out).contains(QStringLiteral("Barcode=کد ۱۲۳")));
}

} // namespace
