// info and convert: documents opened and saved by the designer's code, output in a fixed form.
#include "cli_run.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vantu::testing::Cli;
using vantu::testing::CliRun;

// Written to differ from what a save produces: an old ver, Zoom 1, PrintBorder "true", SetCount 7
// for two sets, an attribute-less Logo1, a set with no Title or Count, and escaped quotes and a
// newline in values.
const char* const kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="2.0" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="1" Type="6" Width="100" Height="80" LeftMargin="3" TopMargin="4" RightMargin="5" BottomMargin="6">
    <TUnit Col="3" Row="4" Top="2" Left="1" BoxWidth="40" BoxHeight="20" PrintBorder="true" SetCount="7">
      <TSet1 Title="قیمت &quot;ویژه&quot;" Count="10">
        <BarCode1 Name="BarCode1" Top="10" Left="20" Width="200" Height="100" Angle="90" Font="Vantu,178,0,24,1" Barcode="12345670" ShowText="0" BarcodeSymbology="1" Enabled="0"/>
        <Logo1/>
      </TSet1>
      <TSet2>
        <Label3 Name="Label3" Text="a&#10;b"/>
      </TSet2>
    </TUnit>
  </TPage>
</TVantuBarcode>
)";

// Each test writes kDocument to labels.vlb in its own temporary directory.
class CliDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDocument);
    }
    QTemporaryDir dir;
    QString input = dir.filePath("labels.vlb");
};

TEST_F(CliDocument, InfoPrintsTheDocumentAsSaveWouldWriteIt)
{
    const CliRun r = Cli({"info", input});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    // The name is the file's base name without its extension.
    EXPECT_EQ(doc["name"].toString(), "labels");

    // Members in the order they are written, attribute values as strings.
    const qsizetype page = r.out.indexOf("\"page\""), unit = r.out.indexOf("\"unit\""),
                    sets = r.out.indexOf("\"sets\"");
    EXPECT_TRUE(r.out.indexOf("\"name\"") < page && page < unit && unit < sets);
    EXPECT_LT(r.out.indexOf("\"LeftMargin\""), r.out.indexOf("\"TopMargin\""));
    EXPECT_LT(r.out.indexOf("\"TopMargin\""), r.out.indexOf("\"RightMargin\""));
    EXPECT_EQ(doc["page"].toObject()["Zoom"].toString(), "2") << "the track bar's zoom";
    EXPECT_EQ(doc["page"].toObject()["Width"].toString(), "100");
    // The read value "true" is written back as "1".
    EXPECT_EQ(doc["unit"].toObject()["PrintBorder"].toString(), "1");
    EXPECT_EQ(doc["unit"].toObject()["SetCount"].toString(), "2") << "counted, not read";

    const QJsonArray s = doc["sets"].toArray();
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s[0].toObject()["node"].toString().startsWith("TSet"));
    EXPECT_EQ(s[0].toObject()["Title"].toString(), QStringLiteral("قیمت \"ویژه\""));
    EXPECT_EQ(s[0].toObject()["Count"].toString(), "10");
    const QJsonArray first = s[0].toObject()["elements"].toArray();
    ASSERT_EQ(first.size(), 1) << "Logo1 is no element";
    const QJsonObject code = first[0].toObject();
    // 12 keys: node plus BarCode1's eleven attributes, from Name to Enabled.
    EXPECT_EQ(code.keys().size(), 12);
    EXPECT_EQ(code["node"].toString(), "BarCode1");
    EXPECT_EQ(code["Angle"].toString(), "90");
    EXPECT_EQ(code["Enabled"].toString(), "0");
    // A set with no Title gets the default title shown here.
    EXPECT_EQ(s[1].toObject()["Title"].toString(), QStringLiteral("تعریف نشده"));
    // The &#10; entity comes out as a real newline.
    EXPECT_EQ(s[1].toObject()["elements"].toArray()[0].toObject()["Text"].toString(), "a\nb");
}

TEST_F(CliDocument, ConvertWritesWhatInfoShows)
{
    const QString output = dir.filePath("converted.vlb");
    const CliRun c = Cli({"convert", input, output});
    ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();
    EXPECT_TRUE(c.out.isEmpty());
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("ver=\"3.61.2\"")) << "saved as the current version";

    // Only each set's elements are compared between the two info outputs.
    const auto elements = [](const CliRun& r) {
        QJsonArray sets = QJsonDocument::fromJson(r.out.toUtf8()).object()["sets"].toArray();
        QJsonArray out;
        for (const QJsonValue& s : sets)
            out.append(s.toObject()["elements"]);
        return out;
    };
    const CliRun before = Cli({"info", input});
    const CliRun after = Cli({"info", output});
    ASSERT_EQ(after.exitCode, 0);
    EXPECT_EQ(elements(after), elements(before));
}

TEST_F(CliDocument, RefusalsAndFailuresExitOneWithTheMessage)
{
    const QString refused = dir.filePath("refused.vlb");
    QFile f(refused);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<TVantuBarcode><TPage><TUnit><TSet1/></TUnit></TPage></TVantuBarcode>");
    f.close();
    const CliRun r = Cli({"info", refused});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    // A document without a GUID is refused with exit code 1, nothing on stdout and this exact
    // two-line message on stderr.
    EXPECT_EQ(r.err, QStringLiteral("نگارش فایل با این برنامه سازگاری ندارد\nIncorect GUID\n"));

    const CliRun missing = Cli({"convert", dir.filePath("none.vlb"), dir.filePath("out.vlb")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());

    // A file cannot be created under /proc, so saving fails and reports the save error first.
    const CliRun unwritable = Cli({"convert", input, "/proc/vantu-cli-test.vlb"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.startsWith(QStringLiteral("ذخیره سازی فایل با مشکل مواجه شد.\n")))
        << unwritable.err.toStdString();

    // A missing argument is a usage error: exit code 2 with the usage text on stderr.
    for (const QStringList& args : {QStringList{"info"}, QStringList{"convert", input}}) {
        const CliRun usage = Cli(args);
        EXPECT_EQ(usage.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(usage.err.contains("usage:")) << args.join(' ').toStdString();
    }
    // Asked for, the usage is an answer: on stdout, and no error.
    for (const char* ask : {"--help", "-h", "help"}) {
        const CliRun help = Cli({QString::fromLatin1(ask)});
        EXPECT_EQ(help.exitCode, 0) << ask;
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage:"))) << ask;
        EXPECT_TRUE(help.err.isEmpty()) << ask;
    }
}

} // namespace

#include "printing/pdf_reader.h"

namespace {

// The reopened unnamed namespace is the same one as above, so the CliDocument fixture is in scope
// here.
TEST_F(CliDocument, PdfWritesTheSheetsThePreviewWouldShow)
{
    const QString pdf = dir.filePath("labels.pdf");
    const CliRun r = Cli({"pdf", input, "-o", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Ten copies and one on a 3 x 4 grid: one sheet of the document's 100 x 80 mm paper.
    const auto pages = vantu::printing::testing::PdfPageSizes(f.readAll());
    ASSERT_EQ(pages.size(), 1u);
    // 100 mm / 25.4 × 72 ≈ 283.5 points wide and 80 mm ≈ 226.8 points high, allowing one point
    // either way.
    EXPECT_NEAR(pages[0].width(), 100 / 25.4 * 72, 1.0);
    EXPECT_NEAR(pages[0].height(), 80 / 25.4 * 72, 1.0);
}

TEST_F(CliDocument, PdfRefusesWhatItCannotPrint)
{
    // Exit code 2 for no -o and for an output not ending in .pdf. Exit code 1 with a message for
    // an input that does not exist.
    EXPECT_EQ(Cli({"pdf", input}).exitCode, 2);
    EXPECT_EQ(Cli({"pdf", input, "-o", dir.filePath("out.png")}).exitCode, 2);
    const CliRun missing = Cli({"pdf", dir.filePath("none.vlb"), "-o", dir.filePath("out.pdf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());
}

} // namespace
