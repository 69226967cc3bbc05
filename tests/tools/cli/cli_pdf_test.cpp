// `pdf` as a script runs it: the resolution the labels are laid out at, and the check that holds
// back a job whose codes would not read.
#include "cli_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vantu::testing::Cli;
using vantu::testing::CliRun;

// One set of two copies: an EAN-13 of 19 mm (two dots a module at 300 dpi, and one dot more),
// and a text beside it with `gap` stored pixels between them.
QByteArray Document(int gap)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="3.61.2" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="2" Type="0" Width="210" Height="297" LeftMargin="5" TopMargin="5" RightMargin="5" BottomMargin="5">
    <TUnit Col="2" Row="2" Top="5" Left="5" BoxWidth="51" BoxHeight="34" PrintBorder="0" SetCount="1">
      <TSet1 Title="shelf" Count="2">
        <BarCode1 Name="BarCode1" Top="10" Left="10" Width="144" Height="150" Angle="0" Font="Vantu,1,0,12,0" Barcode="9771210107001" ShowText="1" BarcodeSymbology="2" Enabled="1"/>
        <Label1 Name="Label1" Top="10" Left="%1" Width="100" Height="150" Angle="0" Font="Vantu,178,0,24,1" Text="XX" Border="0" Transparent="1" HAlignment="0" VAlignment="2" BackColor="clWhite" Enabled="1"/>
      </TSet1>
    </TUnit>
  </TPage>
</TVantuBarcode>
)")
        .arg(154 + gap)
        .toUtf8();
}

} // namespace

TEST(CliPdf, TheCheckHoldsBackCodesThatWouldNotReadAtTheGivenResolution)
{
    struct Row {
        const char* what;
        int gap;
        QStringList options;
        int exit;
        bool written;
        QString stderrHas;
    };
    const std::vector<Row> rows = {
        {"no check", 100, {}, 0, true, {}},
        {"reads at 300 dpi", 100, {"--check"}, 0, true, {}},
        {"reads at 203 dpi", 100, {"--check", "--dpi", "203"}, 0, true, {}},
        // 19 mm hold 54 dots at 72 dpi, fewer than the 95 modules of an EAN-13.
        {"too narrow at 72 dpi",
         100,
         {"--check", "--dpi", "72"},
         5,
         false,
         "set shelf, BarCode1: "},
        {"not checked at 72 dpi", 100, {"--dpi", "72"}, 0, true, {}},
        // The text starts right after the bars: a warning only, the PDF is written.
        {"quiet zone covered", 0, {"--check"}, 0, true, "warning: set shelf, BarCode1: "},
        {"resolution not a number", 100, {"--dpi", "fine"}, 2, false, "--dpi"},
        {"resolution too low", 100, {"--dpi", "10"}, 2, false, "--dpi"},
    };
    for (const Row& r : rows) {
        QTemporaryDir dir;
        const QString doc = dir.filePath(QStringLiteral("labels.vlb"));
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Document(r.gap));
        f.close();
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        const CliRun run =
            Cli(QStringList{QStringLiteral("pdf"), doc, QStringLiteral("-o"), pdf} + r.options);
        EXPECT_EQ(run.exitCode, r.exit) << r.what << "\n" << run.err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), r.written) << r.what;
        if (!r.stderrHas.isEmpty())
            EXPECT_TRUE(run.err.contains(r.stderrHas)) << r.what << "\n" << run.err.toStdString();
        else
            EXPECT_TRUE(run.err.isEmpty()) << r.what << "\n" << run.err.toStdString();
    }
}
