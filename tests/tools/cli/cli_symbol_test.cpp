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

class CliSymbol : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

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
    };
    for (const auto& row : rows) {
        const QString png = File("s.png");
        const CliRun r = Cli({"symbol", "--symbology", QString::fromUtf8(row.symbology), "--value",
                              QString::fromUtf8(row.value), "--margin", "40", "-o", png});
        EXPECT_EQ(r.exitCode, 0) << row.symbology << ": " << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), std::string(row.stored) + "\n") << row.symbology;
        const QImage img(png);
        ASSERT_EQ(img.size(), QSize(680, 280)) << row.symbology;
        const auto d = vantu::test::DecodeImage(img);
        EXPECT_TRUE(d.ok) << row.symbology;
        EXPECT_EQ(d.format, row.format) << row.symbology;
    }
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
        QFile::remove(png);
        const CliRun r = Cli(QStringList{"symbol"} + row.args + QStringList{"-o", png});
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
    r = Cli({"symbol", "--symbology", "Code93", "--value", "VANTU", "--size", "200x600", "--angle",
             "90", "--hide-text", "-o", png});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto d = vantu::test::DecodeImage(QImage(png));
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.text, "VANTU");
}

} // namespace

VANTU_GUI_TEST_MAIN()
