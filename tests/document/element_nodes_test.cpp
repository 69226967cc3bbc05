/*
 * Checks how element nodes in a set become barcode, text and picture data and back again. Reading
 * takes a node and a drawing-surface size, whose width and height supply the defaults for missing
 * sizes, and unreadable values raise ConversionError naming the text. ElementNodesOf and
 * ElementKindOfNode pick nodes by name prefix, under a rule that differs between opening a file
 * and loading a set. The round trip writes data with the Append functions, saves it as text and
 * reads it back through LabelDocument.
 */
#include "document/ElementNodes.h"
#include "document/TextValues.h"
#include "document_test_printers.h"

#include <QRect>
#include <gtest/gtest.h>
#include <sstream>

namespace vantu::document {
namespace {

// A set node parsed from text, kept alive with its document.
struct ParsedSet {
    // The load result is not checked. set() is the parsed top element, and nodes taken from it
    // stay valid only while this object lives.
    explicit ParsedSet(const char* xml) { doc.load_string(xml); }
    pugi::xml_node set() const { return doc.document_element(); }
    pugi::xml_node element(const char* name) const { return set().child(name); }
    pugi::xml_document doc;
};

// With an odd height, 301 / 3 truncating to 100 and 301 / 2 to 150 shows that the derived sizes
// are truncated.
const QSize kSurface(400, 301);

TEST(ElementNodeDefaultsTest, BarcodeWithoutAttributes)
{
    const ParsedSet s("<TSet1><BarCode7/></TSet1>");
    const BarcodeNodeData d = ReadBarcodeNodeData(s.element("BarCode7"), kSurface);
    EXPECT_EQ(d.name, QString()); // no Name: the element draws one
    EXPECT_EQ(d.left, 5);
    EXPECT_EQ(d.top, 5);
    // Half the surface: 400 / 2 = 200 wide and 301 / 2 = 150 high after truncation.
    EXPECT_EQ(d.width, 200);
    EXPECT_EQ(d.height, 150);
    EXPECT_EQ(d.angle, 0);
    EXPECT_EQ(d.font, MainWindowFont());
    EXPECT_EQ(d.symbology, 4);
    EXPECT_EQ(d.barcode, QStringLiteral("9771210107001"));
    EXPECT_TRUE(d.showText);
    EXPECT_TRUE(d.enabled);
}

TEST(ElementNodeDefaultsTest, TextTakesAThirdOfTheSurface)
{
    const ParsedSet s("<TSet1><Label3 Name='Label3' Width='77'/></TSet1>");
    const TextNodeData d = ReadTextNodeData(s.element("Label3"), kSurface);
    EXPECT_EQ(d.name, QStringLiteral("Label3"));
    EXPECT_EQ(d.width, 77);
    EXPECT_EQ(d.height, 100); // trunc(301 / 3)
    EXPECT_EQ(d.text, QStringLiteral("متن"));
    EXPECT_EQ(d.hAlignment, 1);
    EXPECT_EQ(d.vAlignment, 1);
    EXPECT_FALSE(d.transparent);
    EXPECT_FALSE(d.border);
    EXPECT_EQ(d.backColor, clWindow);
    EXPECT_TRUE(d.enabled);

    const ParsedSet noWidth("<TSet1><Label3 Height='40'/></TSet1>");
    // Without Width a text takes a third of the surface width, 400 / 3 truncated to 133.
    EXPECT_EQ(ReadTextNodeData(noWidth.element("Label3"), kSurface).width, 133);
}

TEST(ElementNodeDefaultsTest, PictureWithoutSourceOrSize)
{
    const ParsedSet s("<TSet1><Image9 Enabled='0'/></TSet1>");
    const PictureNodeData d = ReadPictureNodeData(s.element("Image9"), kSurface);
    EXPECT_EQ(d.width, 200);
    EXPECT_EQ(d.height, 150);
    EXPECT_EQ(d.src, QString());
    EXPECT_FALSE(d.enabled);
}

TEST(ElementNodeValuesTest, FlagsAcceptWordsAndNumbers)
{
    // "FALSE" in capitals reads as false and a non-zero number such as 7 as true. The colour name
    // "clwhite" matches clWhite regardless of case.
    const ParsedSet s(
        "<TSet1><BarCode1 ShowText='FALSE' Enabled='7'/><Label1 Border='true' "
        "Transparent='0' HAlignment='9' VAlignment='2' BackColor='clwhite'/></TSet1>");
    const BarcodeNodeData b = ReadBarcodeNodeData(s.element("BarCode1"), kSurface);
    EXPECT_FALSE(b.showText);
    EXPECT_TRUE(b.enabled);
    const TextNodeData t = ReadTextNodeData(s.element("Label1"), kSurface);
    EXPECT_TRUE(t.border);
    EXPECT_FALSE(t.transparent);
    EXPECT_EQ(t.hAlignment, 1) << "an alignment outside 0..2 reads as the default";
    EXPECT_EQ(t.vAlignment, 2);
    EXPECT_EQ(t.backColor, clWhite);
}

TEST(ElementNodeValuesTest, TextsThatDoNotConvertAreRefusedWithTheirValue)
{
    // Each row holds one bad attribute; Width 2000000 and a font with size 900000 are out of range
    // rather than malformed and are refused just the same.
    const struct {
        const char* xml;
        const char* quoted; // the message names the offending text
    } rows[] = {
        {"<TSet1><BarCode1 Left='abc'/></TSet1>", "'abc'"},
        {"<TSet1><BarCode1 BarcodeSymbology='QR'/></TSet1>", "'QR'"},
        {"<TSet1><BarCode1 ShowText='yes'/></TSet1>", "'yes'"},
        {"<TSet1><Label1 BackColor='clNotAColour'/></TSet1>", "'clNotAColour'"},
        {"<TSet1><Label1 Angle='9.5'/></TSet1>", "'9.5'"},
        {"<TSet1><Image1 Width='2000000'/></TSet1>", "'2000000'"},
        {"<TSet1><Label1 Font='Vantu,178,0,900000,1'/></TSet1>", "'Vantu,178,0,900000,1'"},
    };
    for (const auto& row : rows) {
        const ParsedSet s(row.xml);
        const pugi::xml_node node = s.set().first_child();
        // The kind comes from the LoadingSet rule, and anything not a barcode or text is read as a
        // picture.
        const auto kind = ElementKindOfNode(NodeName(node), NodeNameRule::LoadingSet);
        try {
            if (kind == ElementKind::Barcode)
                ReadBarcodeNodeData(node, kSurface);
            else if (kind == ElementKind::Text)
                ReadTextNodeData(node, kSurface);
            else
                ReadPictureNodeData(node, kSurface);
            ADD_FAILURE() << row.xml << ": read without error";
        } catch (const ConversionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(row.quoted)))
                << row.xml << ": " << e.what();
        }
    }
}

TEST(ElementNodesOfTest, OldPrefixesOnlyWhenOpeningAFile)
{
    // Old T-prefixed names count only under OpeningFile; Logo1 and the trailing text node appear
    // under neither rule, and the file order is kept.
    const ParsedSet s("<TSet1><BarCode1/><TBarcode7/><Logo1/><TLabel2/><Label5/><TImage3/>"
                      "<Image4/>text</TSet1>");
    auto names = [](const std::vector<ElementNodeRef>& refs) {
        QStringList out;
        for (const ElementNodeRef& r : refs)
            out << NodeName(r.node);
        return out.join(u' ');
    };
    EXPECT_EQ(names(ElementNodesOf(s.set(), NodeNameRule::OpeningFile)),
              QStringLiteral("BarCode1 TBarcode7 TLabel2 Label5 TImage3 Image4"));
    EXPECT_EQ(names(ElementNodesOf(s.set(), NodeNameRule::LoadingSet)),
              QStringLiteral("BarCode1 Label5 Image4"));
}

TEST(ElementNodeRoundTripTest, WrittenValuesReadBackUnchanged)
{
    // The nodes are built in a bare pugixml document, outside any LabelDocument.
    pugi::xml_document doc;
    pugi::xml_node set = doc.append_child("TSet1");

    BarcodeNodeData barcode;
    barcode.name = QStringLiteral("BarCode12");
    barcode.top = 10;
    barcode.left = -3;
    barcode.width = 321;
    barcode.height = 99;
    barcode.angle = 270;
    barcode.font = StringToFont(QStringLiteral("Vantu,178,255,24,5"));
    // Characters XML must escape, quotes and non-Latin text exercise the attribute escaping.
    barcode.barcode = QStringLiteral("سلام <&> \"world\"");
    barcode.showText = false;
    barcode.symbology = 53;
    barcode.enabled = false;
    AppendBarcodeNode(set, barcode);

    TextNodeData text;
    text.name = QStringLiteral("Label4");
    text.top = 1;
    text.left = 2;
    text.width = 3;
    text.height = 4;
    text.angle = 90;
    text.font = StringToFont(QStringLiteral("Tahoma,1,-16777208,12,3"));
    text.text = QStringLiteral("قیمت:\n۱۲۰۰۰ ریال\tنقد");
    text.border = true;
    text.transparent = true;
    text.hAlignment = 2;
    text.vAlignment = 0;
    text.backColor = static_cast<ColorValue>(0x00123456);
    AppendTextNode(set, text);

    PictureNodeData picture;
    picture.name = QStringLiteral("Image8");
    picture.width = 50;
    picture.height = 60;
    picture.src = QStringLiteral("/home/کاربر/logo 1.png");
    AppendPictureNode(set, picture);

    // Through the written text, as a file would carry it.
    LabelDocument file;
    // Saving with indentation and reparsing makes the values pass through the escaped file text
    // rather than the nodes in memory.
    std::ostringstream out;
    doc.save(out, "  ");
    ASSERT_TRUE(file.LoadXml(QByteArray::fromStdString(out.str())));
    // The saved document's top element is TSet1, so root() is the set here.
    const pugi::xml_node read = file.root();

    // Nodes are named after their Name, so child("BarCode12") finds the written barcode.
    const BarcodeNodeData b = ReadBarcodeNodeData(read.child("BarCode12"), kSurface);
    EXPECT_EQ(b.name, barcode.name);
    EXPECT_EQ(QRect(b.left, b.top, b.width, b.height), QRect(-3, 10, 321, 99));
    EXPECT_EQ(b.angle, 270);
    EXPECT_EQ(b.font, barcode.font);
    EXPECT_EQ(b.barcode, barcode.barcode);
    EXPECT_FALSE(b.showText);
    EXPECT_EQ(b.symbology, 53);
    EXPECT_FALSE(b.enabled);

    const TextNodeData t = ReadTextNodeData(read.child("Label4"), kSurface);
    EXPECT_EQ(t.text, text.text) << "line breaks and tabs survive the attribute";
    EXPECT_EQ(t.font, text.font);
    EXPECT_TRUE(t.border);
    EXPECT_TRUE(t.transparent);
    EXPECT_EQ(t.hAlignment, 2);
    EXPECT_EQ(t.vAlignment, 0);
    EXPECT_EQ(t.backColor, text.backColor);
    EXPECT_EQ(t.angle, 90);

    const PictureNodeData p = ReadPictureNodeData(read.child("Image8"), kSurface);
    EXPECT_EQ(p.src, picture.src);
    // The picture's left and top were never assigned and come back as 0.
    EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), QRect(0, 0, 50, 60));
}

} // namespace
} // namespace vantu::document

namespace vantu::document {
namespace {

// Names are accepted with a kind's prefix followed by letters, digits, underscore, dot or hyphen,
// non-Latin ones included, and TBarcode also counts for barcodes. An empty name, a space, '<' or
// ':', a misspelt prefix, another kind's prefix and Logo are refused.
TEST(ElementNodeNameTest, OnlyNamesThatReadBackAsTheSameKind)
{
    using K = ElementKind;
    const struct {
        const char* name;
        ElementKind kind;
        bool ok;
    } rows[] = {
        {"BarCode12", K::Barcode, true},
        {"Label_1.a-b", K::Text, true},
        {"Imageتصویر۱", K::Picture, true},
        {"TBarcode7", K::Barcode, true},
        {"", K::Text, false},
        {"Label 1", K::Text, false},
        {"Label<b", K::Text, false},
        {"Label:y", K::Text, false},
        {"Imega4", K::Picture, false},
        {"Label5", K::Barcode, false},
        {"Logo1", K::Picture, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsElementNodeName(QString::fromUtf8(row.name), row.kind), row.ok) << row.name;
}

} // namespace
} // namespace vantu::document
