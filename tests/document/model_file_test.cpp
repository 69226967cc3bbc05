// The label model read from and written to its XML form: an untouched document is written
// back as it was read, a change rewrites only what changed, and the reading defaults and
// refusals apply as they do for any file.
#include "document/ModelFile.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vantu::document {
namespace {

// Everything of a document up to the open TUnit element, so that any set spliced between this and
// kTail makes a whole file.
const QByteArray kHead =
    R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="3.61.2" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="1" Type="0" Width="210" Height="297" LeftMargin="5" TopMargin="5" RightMargin="5" BottomMargin="5">
    <TUnit Col="2" Row="2" Top="5" Left="5" BoxWidth="51" BoxHeight="34" PrintBorder="0" SetCount="1">
)";
// Closes TUnit, TPage and the root in the order kHead opens them.
const QByteArray kTail = "    </TUnit>\n  </TPage>\n</TVantuBarcode>\n";

// Odd pixels, and texts that read as values another text would write: all must come back.
const QByteArray kUntouched =
    R"(      <TSet7 Title="قیمت" Count="3">
        <Label1 Name="Label1" Top="15" Left="287" Width="389" Height="33" Angle="0" Font="Arial,178" Text="a &amp; b" Border="true" Transparent="0" HAlignment="2" VAlignment="0" BackColor="clwhite" Enabled="1" />
        <BarCode2 Name="BarCode2" Top="1" Left="3" Width="201" Height="99" Angle="90" Font="Vantu,1,0,13,0" Barcode="977121010700" ShowText="1" BarcodeSymbology="2" Enabled="TRUE" />
        <Image3 Name="Image3" Top="7" Left="9" Width="11" Height="13" Src="" Enabled="0" />
      </TSet7>
)";

// The element lines of a written document; set node names are drawn anew at every reading.
QStringList ElementLines(const QByteArray& xml)
{
    // Only lines that open a Label, BarCode or Image element are kept, trimmed, so a change of
    // indentation by the writer does not fail a comparison.
    QStringList lines;
    // Static, so the pattern is compiled once for all calls; the leading \s* admits the
    // indentation of written lines.
    static const QRegularExpression element(QStringLiteral("^\\s*<(Label|BarCode|Image)"));
    for (const QString& line : QString::fromUtf8(xml).split(u'\n')) {
        if (element.match(line).hasMatch())
            lines << line.trimmed();
    }
    return lines;
}

// PageSettings{} is the starting sheet; the refusal test below shows that a refused file leaves
// the model's sheet as this start.
TEST(ModelFile, UntouchedDocumentIsWrittenAsItWasRead)
{
    const ModelReading r = ReadModelData(kHead + kUntouched + kTail, PageSettings{});
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.model.sets.size(), 1u);
    const QByteArray written = ModelXml(r.model, 2);
    // The expectation is the input's own element lines, so any attribute the writer reorders,
    // drops or reformats fails the comparison; index 1 is the BarCode2 line.
    QStringList expected = ElementLines(kUntouched);
    // What the engine makes of a value is the one change: the check digit of an EAN-13.
    expected[1].replace(QStringLiteral("Barcode=\"977121010700\""),
                        QStringLiteral("Barcode=\"9771210107001\""));
    EXPECT_EQ(ElementLines(written), expected);
    // The set line is checked only for being there and for its Title and Count, since its node
    // name is not the one read.
    EXPECT_TRUE(written.contains("<TSet"));
    EXPECT_TRUE(written.contains(R"(Title="قیمت" Count="3")"));
}

TEST(ModelFile, ChangedValuesAreWrittenAsTheWriterWritesThem)
{
    ModelReading r = ReadModelData(kHead + kUntouched + kTail, PageSettings{});
    ASSERT_TRUE(r.ok());
    LabelElement& text = r.model.sets[0].elements[0];
    // Geometry is QRect(x, y, width, height), so Left 287 and Top 15 from the file give x 287 and
    // y 15.
    EXPECT_EQ(text.Geometry(), QRect(287, 15, 389, 33));
    EXPECT_TRUE(text.border);
    EXPECT_EQ(text.backColor, clWhite);
    // Border was read from the text "true"; once changed it is written in the writer's own form,
    // "0", while untouched fields keep their text as read.
    text.border = false;
    text.left = 288;
    const QStringList lines = ElementLines(ModelXml(r.model, 2));
    EXPECT_TRUE(lines[0].contains(R"(Left="288")")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(R"(Border="0")")) << lines[0].toStdString();
    // The rest as read.
    EXPECT_TRUE(lines[0].contains(R"(Top="15")"));
    // Font and BackColor were not edited, so their text, the lower-case "clwhite" included, comes
    // back exactly.
    EXPECT_TRUE(lines[0].contains(R"(Font="Arial,178")"));
    EXPECT_TRUE(lines[0].contains(R"(BackColor="clwhite")"));
}

// The symbologies after the first nine keep their ordinals, and the GS1 option of QR Code and
// Data Matrix is an attribute written only when on.
TEST(ModelFile, AddedSymbologiesAndTheGS1Attribute)
{
    const QByteArray set =
        R"(      <TSet1 Title="GS1" Count="1">
        <BarCode1 Name="BarCode1" Top="1" Left="3" Width="201" Height="99" Angle="0" Font="Vantu,1,0,13,0" Barcode="(01)09501101530003(10)AB12" ShowText="1" BarcodeSymbology="52" GS1="1" Enabled="1" />
        <BarCode2 Name="BarCode2" Top="1" Left="3" Width="201" Height="99" Angle="0" Font="Vantu,1,0,13,0" Barcode="(01)09501101530003(17)251231" ShowText="1" BarcodeSymbology="38" Enabled="1" />
        <BarCode3 Name="BarCode3" Top="1" Left="3" Width="201" Height="99" Angle="0" Font="Vantu,1,0,13,0" Barcode="Vantu" ShowText="1" BarcodeSymbology="54" Enabled="1" />
      </TSet1>
)";
    // Three barcodes: symbology 52 with GS1="1", 38 with no GS1 attribute, and 54.
    ModelReading r = ReadModelData(kHead + set + kTail, PageSettings{});
    ASSERT_TRUE(r.ok());
    const std::vector<LabelElement>& e = r.model.sets[0].elements;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0].gs1);
    EXPECT_EQ(e[0].symbology, 52);
    // An element with no GS1 attribute reads as off.
    EXPECT_FALSE(e[1].gs1);
    EXPECT_EQ(e[1].symbology, 38);
    EXPECT_EQ(e[2].symbology, 54);
    // Unedited, every line comes back as read: GS1="1" stays between BarcodeSymbology and Enabled,
    // and none is added where it was absent.
    EXPECT_EQ(ElementLines(ModelXml(r.model, 2)), ElementLines(set));

    // Turned off, the attribute is left out of the line rather than written as GS1="0".
    r.model.sets[0].elements[0].gs1 = false;
    const QStringList lines = ElementLines(ModelXml(r.model, 2));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("GS1="))) << lines[0].toStdString();
}

TEST(ModelFile, AnAttributeGivenTwiceIsReadAndKeptFromItsFirstOccurrence)
{
    // The Label gives Left twice, "7" then "24".
    const ModelReading first = ReadModelData(
        kHead + R"(<TSet1><Label1 Name="Label1" Left="7" Left="24"/></TSet1>)" + kTail,
        PageSettings{});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.model.sets[0].elements[0].left, 7);
    // Written and read again, the element still has 7, so the second value does not come back
    // after a round trip.
    const ModelReading again = ReadModelData(ModelXml(first.model, 2), PageSettings{});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.model.sets[0].elements[0].left, 7);
}

TEST(ModelFile, MissingPositionsAreFiveAndStayFive)
{
    // The Label has no Top or Left at all.
    const ModelReading r =
        ReadModelData(kHead + R"(<TSet1><Label1 Name="Label1"/></TSet1>)" + kTail, PageSettings{});
    ASSERT_TRUE(r.ok());
    const QStringList lines = ElementLines(ModelXml(r.model, 1));
    ASSERT_EQ(lines.size(), 1);
    // The reader fills both with 5 and the writer then writes 5 explicitly, so a second reading
    // sees the same value.
    EXPECT_TRUE(lines[0].contains(R"(Top="5" Left="5")")) << lines[0].toStdString();
}

TEST(ModelFile, EmptyPageAndGridAttributesOpenAsTheirEmptyValues)
{
    // Six attributes of TPage and TUnit are made empty; the Top replacement matches only TUnit's
    // Top="5" Left="5" BoxWidth sequence, since TPage has TopMargin.
    const QByteArray head =
        QByteArray(kHead)
            .replace(R"(TopMargin="5")", R"(TopMargin="")")
            .replace(R"(Col="2")", R"(Col="")")
            .replace(R"(Top="5" Left="5" BoxWidth)", R"(Top="" Left="5" BoxWidth)")
            .replace(R"(BoxHeight="34")", R"(BoxHeight="")")
            .replace(R"(PrintBorder="0")", R"(PrintBorder="")")
            .replace(R"(Zoom="1")", R"(Zoom="")");
    const ModelReading r = ReadModelData(head + kUntouched + kTail, PageSettings{});
    ASSERT_TRUE(r.ok()) << (r.error ? r.error->toStdString() : std::string());
    // The empty margin is kept as an empty string on the model, and an empty PrintBorder reads as
    // false.
    EXPECT_EQ(r.model.sheet.topMargin, QString());
    EXPECT_FALSE(r.model.sheet.printBorder);
    const QString written = QString::fromUtf8(ModelXml(r.model, 2));
    // Written back, the emptied values come out as numbers: TopMargin 5, and on TUnit Col 2, Top
    // 5, BoxHeight 1 and PrintBorder 0.
    EXPECT_TRUE(written.contains(R"(TopMargin="5")"));
    EXPECT_TRUE(written.contains(
        R"(<TUnit Col="2" Row="2" Top="5" Left="5" BoxWidth="51" BoxHeight="1" PrintBorder="0")"))
        << written.toStdString();
}

TEST(ModelFile, RefusalsKeepTheStartAndErrorsKeepTheSetsReadBefore)
{
    PageSettings start;
    // A box width of its own in the start settings shows whether the start survives a refusal.
    start.boxWidth = QStringLiteral("77");
    const ModelReading refused =
        ReadModelData(R"(<TVantuBarcode guid="x"><TPage/></TVantuBarcode>)", start);
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->details, QStringLiteral("Incorect GUID"));
    // The refused model keeps the start's box width and holds no sets.
    EXPECT_EQ(refused.model.sheet.boxWidth, QStringLiteral("77"));
    EXPECT_TRUE(refused.model.sets.empty());

    // A second set follows the complete one, with a Label whose Left is "abc".
    const ModelReading broken =
        ReadModelData(kHead + kUntouched +
                          R"(<TSet8 Title="x"><Label1 Name="Label1" Left="abc"/></TSet8>)" + kTail,
                      start);
    ASSERT_TRUE(broken.error.has_value());
    // The error message quotes the text that failed, in single quotes.
    EXPECT_TRUE(broken.error->contains(QStringLiteral("'abc'")));
    // Both sets are kept: the first with its three elements, the broken one with none.
    ASSERT_EQ(broken.model.sets.size(), 2u);
    EXPECT_EQ(broken.model.sets[0].elements.size(), 3u);
    EXPECT_TRUE(broken.model.sets[1].elements.empty());

    // An unterminated root tag is reported through error.
    const ModelReading notXml = ReadModelData("<TVantuBarcode", start);
    EXPECT_TRUE(notXml.error.has_value());
}

} // namespace
} // namespace vantu::document
