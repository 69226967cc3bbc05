// The command line's output is what scripts rely on: exit codes, stdout and stderr.
#include "cli_run.h"

#include "support/Decode.h"
#include "support/TestMain.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vantu::testing::Cli;
using vantu::testing::CliRun;

// Each test gets a fresh temporary directory, and File names an output inside it, so outputs never
// outlive the test.
class CliSymbol : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// A symbology can be given by ordinal, by its bc name or by its caption. stdout holds the value as
// stored, for example with a check digit added (123456789043 → 1234567890432) or with hyphens
// dropped (978-0-306-40615 → 9780306406157).
TEST_F(CliSymbol, SymbologyByOrdinalNameOrCaption)
{
    const struct {
        const char* symbology;
        const char* value;
        const char* stored;
        const char* format;
    } rows[] = {
        {"2", "123456789043", "1234567890432", "EAN-13"},
        {"bcEan8", "1234567", "12345670", "EAN-8"},
        {"Code128", "Vantu 2026", "Vantu 2026", "Code128"},
        {"QR Code", "سلام", "سلام", "QRCode"},
        {"52", "123456", "123456", "DataMatrix"},
        {"ITF", "0977121010700", "09771210107001", "ITF"},
        {"UPC-A", "03600029145", "036000291452", "UPC-A"},
        {"bcUPCE0", "425261", "04252614", "UPC-E"},
        {"17", "978-0-306-40615", "9780306406157", "EAN-13"},
        {"GS1-128", "(01)0950110153000(10)AB12", "(01)09501101530003(10)AB12", "Code128"},
        {"SSCC-18", "10614141123456789", "106141411234567897", "Code128"},
        {"PDF417", "Vantu Barcode Maker", "Vantu Barcode Maker", "PDF417"},
    };
    for (const auto& row : rows) {
        const QString png = File("s.png");
        const CliRun r = Cli({"symbol", "--symbology", QString::fromUtf8(row.symbology), "--value",
                              QString::fromUtf8(row.value), "--margin", "40", "-o", png});
        EXPECT_EQ(r.exitCode, 0) << row.symbology << ": " << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), std::string(row.stored) + "\n") << row.symbology;
        const QImage img(png);
        // With --margin 40 and no --size, every row here yields the same 680 x 280 picture.
        ASSERT_EQ(img.size(), QSize(680, 280)) << row.symbology;
        const auto d = vantu::test::DecodeImage(img);
        EXPECT_TRUE(d.ok) << row.symbology;
        EXPECT_EQ(d.format, row.format) << row.symbology;
    }
}

// zxing-cpp looks for an Aztec bull's-eye from the middle of the picture: a square room.
TEST_F(CliSymbol, AztecByOrdinal)
{
    const QString png = File("a.png");
    const CliRun r = Cli({"symbol", "--symbology", "54", "--value", "Vantu Barcode Maker", "--size",
                          "300x300", "--margin", "40", "-o", png});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), "Vantu Barcode Maker\n");
    const auto d = vantu::test::DecodeImage(QImage(png));
    EXPECT_EQ(d.format, "Aztec");
    EXPECT_EQ(d.text, "Vantu Barcode Maker");
}

TEST_F(CliSymbol, GS1OptionForQRCodeAndDataMatrixOnly)
{
    // ]Q3 and ]d2 are the AIM symbology identifiers that mark GS1 data in QR Code and Data Matrix.
    // The decoded text holds the application identifiers as digits, without brackets.
    for (const char* symbology : {"QR Code", "Data Matrix"}) {
        const QString png = File("g.png");
        const CliRun r =
            Cli({"symbol", "--symbology", symbology, "--value", "(01)09501101530003(10)AB12",
                 "--gs1", "--size", "300x300", "--margin", "40", "-o", png});
        EXPECT_EQ(r.exitCode, 0) << symbology << ": " << r.err.toStdString();
        const auto d = vantu::test::DecodeImage(QImage(png));
        EXPECT_EQ(d.symbologyId, std::string(symbology) == "QR Code" ? "]Q3" : "]d2") << symbology;
        EXPECT_EQ(d.text, "0109501101530003"
                          "10AB12")
            << symbology;
    }
    const CliRun refused =
        Cli({"symbol", "--symbology", "Code128", "--value", "x", "--gs1", "-o", File("x.png")});
    // Asking for --gs1 with any other symbology is a usage error, exit 2.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.startsWith("--gs1 is for QR Code and Data Matrix\n"))
        << refused.err.toStdString();
}

TEST_F(CliSymbol, EngineFailureWritesTheErrorGraphicAndExits3)
{
    const struct {
        QStringList args;
        const char* stderrText;
    } rows[] = {
        {{"--symbology", "Code39", "--value", "abc"},
         "erCharOutOfSet: Unvailable char for this barcode symbology (1.char - a)\n"},
        {{"--symbology", "Code128", "--value", ""}, "erEmptyCode: Empty code.\n"},
        {{"--symbology", "53", "--value", QString(2332, QLatin1Char('a'))},
         "erOutOfMaxCapacity: Max. QR code capacity exceded.\n"},
        {{"--symbology", "52", "--value", QString(3117, QLatin1Char('7'))},
         "erOutOfMaxCapacity: Max.codeword capacity ( 1558 codewords) overcome.\n"},
        {{"--symbology", "Code128", "--value", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "--size", "100x50"},
         "erSmallPaintBox: Rectangle for painting is very small.\n"},
    };
    for (const auto& row : rows) {
        const QString png = File("e.png");
        // Removing the file first ensures the image checked was written by this row's run, not by
        // an earlier one.
        QFile::remove(png);
        const CliRun r = Cli(QStringList{"symbol"} + row.args + QStringList{"-o", png});
        // Engine errors exit 3 and print the engine's own code and message. A picture is still
        // written, with a red cross whose centre is checked below.
        EXPECT_EQ(r.exitCode, 3) << row.stderrText;
        EXPECT_EQ(r.err.toStdString(), row.stderrText);
        const QImage img(png);
        ASSERT_FALSE(img.isNull()) << row.stderrText;
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(0xFF, 0, 0))
            << "red cross through the centre: " << row.stderrText;
    }
}

TEST_F(CliSymbol, UsageErrorsExit2)
{
    const QString png = File("u.png");
    // These cover no command, an unknown command, a missing symbology, an unknown name, an ordinal
    // out of range, a missing -o, a zero size and an unsupported .bmp output. Each of them exits 2
    // with usage text.
    const QStringList rows[] = {
        {},
        {"frobnicate"},
        {"symbol", "--value", "1", "-o", png},
        {"symbol", "--symbology", "bcNothing", "--value", "1", "-o", png},
        {"symbol", "--symbology", "99", "--value", "1", "-o", png},
        {"symbol", "--symbology", "8", "--value", "1"},
        {"symbol", "--symbology", "8", "--value", "1", "--size", "0x10", "-o", png},
        {"symbol", "--symbology", "8", "--value", "1", "-o", File("u.bmp")},
    };
    for (const auto& args : rows) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage:")) << args.join(' ').toStdString();
    }
}

TEST_F(CliSymbol, SvgOutputAndRotation)
{
    const QString svg = File("s.svg");
    CliRun r = Cli({"symbol", "--symbology", "bcCode39Standard", "--value", "VANTU", "-o", svg});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<svg"));

    const QString png = File("r.png");
    // A 200x600 picture turned by 90 degrees, with its text hidden, must still decode.
    r = Cli({"symbol", "--symbology", "Code93", "--value", "VANTU", "--size", "200x600", "--angle",
             "90", "--hide-text", "-o", png});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto d = vantu::test::DecodeImage(QImage(png));
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.text, "VANTU");
}

} // namespace

VANTU_GUI_TEST_MAIN()
