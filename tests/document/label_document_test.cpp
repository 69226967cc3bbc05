/*
 * Checks LabelDocument, which holds a label file as a pugixml tree: an identifying root, one page,
 * one unit and the sets below it. NewDocument builds the tree from PageSettings strings, and
 * AppendSet and RemoveSet keep the unit's SetCount in step. Free functions append element nodes
 * and read or write single attributes. ToXml, LoadXml, LoadFile and SaveToFile move the tree to
 * and from text and files. RefreshHeader rewrites the header of a loaded tree in place.
 */
#include "document/LabelDocument.h"
#include "document/ProgramInfo.h"
#include "document/TextValues.h"
#include "document_test_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vantu::document {
namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Keeps attribute order, so tests can check the order in which the document writes attributes.
Attributes AttributesOf(pugi::xml_node node)
{
    Attributes result;
    for (pugi::xml_attribute attribute : node.attributes())
        result.emplace_back(attribute.name(), attribute.value());
    return result;
}

std::string Value(pugi::xml_node node, const char* name)
{
    // A missing attribute gives an empty string, so tests that need the attribute to exist check
    // that first.
    return node.attribute(name).value();
}

TEST(NewDocumentTest, StartValuesInFileOrder)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});

    ASSERT_STREQ(doc.root().name(), "TVantuBarcode");
    // A new document's root carries app, ver and guid in this order.
    EXPECT_EQ(AttributesOf(doc.root()),
              (Attributes{{"app", "Vantu Barcode Maker"},
                          {"ver", "3.61.2"},
                          {"guid", "6B558607-8524-49A3-9F99-C572860786D9"}}));
    ASSERT_STREQ(doc.page().name(), "TPage");
    EXPECT_EQ(AttributesOf(doc.page()), (Attributes{{"Zoom", "2"},
                                                    {"Type", "0"},
                                                    {"Width", "210"},
                                                    {"Height", "297"},
                                                    {"LeftMargin", "5"},
                                                    {"TopMargin", "5"},
                                                    {"RightMargin", "5"},
                                                    {"BottomMargin", "5"}}));
    ASSERT_STREQ(doc.unit().name(), "TUnit");
    // Default PageSettings give a 51 by 34 box, and SetCount starts at 0 with no sets.
    EXPECT_EQ(AttributesOf(doc.unit()), (Attributes{{"Col", "2"},
                                                    {"Row", "2"},
                                                    {"Top", "5"},
                                                    {"Left", "5"},
                                                    {"BoxWidth", "51"},
                                                    {"BoxHeight", "34"},
                                                    {"PrintBorder", "0"},
                                                    {"SetCount", "0"}}));
    EXPECT_TRUE(doc.setNodes().empty());
}

TEST(NewDocumentTest, TakesTheFieldsAsTheyStand)
{
    PageSettings fields;
    fields.zoom = 1;
    fields.type = 7;
    fields.width = QStringLiteral("80");
    // Field texts are copied without parsing, so "0120" keeps its leading zero.
    fields.height = QStringLiteral("0120");
    fields.col = QStringLiteral("1");
    fields.boxWidth = QStringLiteral("abc"); // not checked here; the inspector owns its fields
    fields.printBorder = true;
    LabelDocument doc;
    doc.NewDocument(fields);
    EXPECT_EQ(Value(doc.page(), "Zoom"), "1");
    EXPECT_EQ(Value(doc.page(), "Type"), "7");
    EXPECT_EQ(Value(doc.page(), "Width"), "80");
    EXPECT_EQ(Value(doc.page(), "Height"), "0120");
    EXPECT_EQ(Value(doc.unit(), "Col"), "1");
    EXPECT_EQ(Value(doc.unit(), "BoxWidth"), "abc");
    // printBorder true is written as "1".
    EXPECT_EQ(Value(doc.unit(), "PrintBorder"), "1");
}

// One empty-field case: a pointer to the PageSettings member to clear, whether the attribute sits
// on the page or the unit, and the text that must be written.
struct EmptyFieldRow {
    const char* label;
    QString PageSettings::*field;
    bool onPage;
    const char* attribute;
    const char* written;
};

TEST(NewDocumentTest, EmptyFieldsGiveTheirEmptyValues)
{
    // Empty margins and gaps fall back to 5, an empty grid count to 2 and an empty box size to 1,
    // while an empty paper size stays empty.
    const EmptyFieldRow rows[] = {
        {"left margin", &PageSettings::leftMargin, true, "LeftMargin", "5"},
        {"top margin", &PageSettings::topMargin, true, "TopMargin", "5"},
        {"right margin", &PageSettings::rightMargin, true, "RightMargin", "5"},
        {"bottom margin", &PageSettings::bottomMargin, true, "BottomMargin", "5"},
        {"row gap", &PageSettings::top, false, "Top", "5"},
        {"column gap", &PageSettings::left, false, "Left", "5"},
        {"columns", &PageSettings::col, false, "Col", "2"},
        {"rows", &PageSettings::row, false, "Row", "2"},
        {"label width", &PageSettings::boxWidth, false, "BoxWidth", "1"},
        {"label height", &PageSettings::boxHeight, false, "BoxHeight", "1"},
        {"paper width", &PageSettings::width, true, "Width", ""},
        {"paper height", &PageSettings::height, true, "Height", ""},
    };
    for (const EmptyFieldRow& row : rows) {
        SCOPED_TRACE(row.label);
        PageSettings fields;
        // Every other field is set to "9" so a written fallback can be told apart from the field's
        // own value.
        fields.leftMargin = fields.topMargin = fields.rightMargin = fields.bottomMargin =
            QStringLiteral("9");
        fields.top = fields.left = fields.col = fields.row = fields.boxWidth = fields.boxHeight =
            QStringLiteral("9");
        // The member pointer clears just this row's field.
        fields.*row.field = QString();
        LabelDocument doc;
        doc.NewDocument(fields);
        const pugi::xml_node node = row.onPage ? doc.page() : doc.unit();
        // Even the paper sizes, whose fallback is empty text, must still be written as attributes.
        ASSERT_TRUE(node.attribute(row.attribute));
        EXPECT_EQ(Value(node, row.attribute), row.written);
    }
}

TEST(NewDocumentTest, ReplacesThePreviousTree)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    doc.AppendSet(QStringLiteral("TSet12"));
    doc.NewDocument(PageSettings{});
    EXPECT_TRUE(doc.setNodes().empty());
    EXPECT_EQ(Value(doc.unit(), "SetCount"), "0");
    // Exactly two top-level nodes must remain after the second call, so the first tree is not kept
    // beside the new one.
    EXPECT_EQ(std::distance(doc.xml().children().begin(), doc.xml().children().end()), 2);
}

TEST(LabelSetTest, AddingAndRemovingSetsKeepsSetCount)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    // A new set gets the default title and a Count of 1, whatever its number.
    const pugi::xml_node first = doc.AppendSet(QStringLiteral("TSet4711"));
    EXPECT_EQ(AttributesOf(first), (Attributes{{"Title", "بدون عنوان"}, {"Count", "1"}}));
    doc.AppendSet(QStringLiteral("TSet5"));
    doc.AppendSet(QStringLiteral("TSet99999"));
    EXPECT_EQ(Value(doc.unit(), "SetCount"), "3");
    // setNode finds a set by element name; removing it lowers SetCount and leaves the other sets
    // in order.
    doc.RemoveSet(doc.setNode(QStringLiteral("TSet5")));
    EXPECT_EQ(Value(doc.unit(), "SetCount"), "2");
    std::vector<std::string> names;
    for (pugi::xml_node set : doc.setNodes())
        names.emplace_back(set.name());
    EXPECT_EQ(names, (std::vector<std::string>{"TSet4711", "TSet99999"}));
    doc.RemoveSet(pugi::xml_node()); // nothing to remove
    EXPECT_EQ(Value(doc.unit(), "SetCount"), "2");
}

TEST(ElementNodeTest, BarcodeAttributesInFileOrder)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    pugi::xml_node set = doc.AppendSet(QStringLiteral("TSet1"));
    BarcodeNodeData data;
    data.name = QStringLiteral("BarCode42");
    data.top = 10;
    data.left = 20;
    data.width = 300;
    data.height = 120;
    data.angle = 90;
    data.font = StringToFont(QStringLiteral("Vantu,178,0,24,1"));
    data.barcode = QStringLiteral("9771210107001");
    data.showText = false;
    data.symbology = 53;
    data.enabled = false;
    // The node is named after data.name, its attributes come in this fixed order, and booleans are
    // written as 0 and 1.
    const pugi::xml_node node = AppendBarcodeNode(set, data);
    EXPECT_STREQ(node.name(), "BarCode42");
    EXPECT_EQ(AttributesOf(node), (Attributes{{"Name", "BarCode42"},
                                              {"Top", "10"},
                                              {"Left", "20"},
                                              {"Width", "300"},
                                              {"Height", "120"},
                                              {"Angle", "90"},
                                              {"Font", "Vantu,178,0,24,1"},
                                              {"Barcode", "9771210107001"},
                                              {"ShowText", "0"},
                                              {"BarcodeSymbology", "53"},
                                              {"Enabled", "0"}}));
}

TEST(ElementNodeTest, TextAndPictureAttributesInFileOrder)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    pugi::xml_node set = doc.AppendSet(QStringLiteral("TSet1"));
    TextNodeData text;
    text.name = QStringLiteral("Label7");
    text.top = -3;
    text.left = 4;
    text.width = 50;
    text.height = 20;
    text.angle = 270;
    text.font = StringToFont(QStringLiteral("Tahoma,1,-16777208,12,3"));
    // Stored raw in the attribute value; escaping happens only when the tree is written out.
    text.text = QStringLiteral("قیمت: ۱۲۰۰ <ریال> & \"مالیات\"");
    text.border = true;
    text.transparent = true;
    text.hAlignment = 2;
    text.vAlignment = 1;
    text.backColor = 0x00ABCDEF;
    AppendTextNode(set, text);
    PictureNodeData picture;
    picture.name = QStringLiteral("Image3");
    picture.top = 1;
    picture.left = 2;
    picture.width = 3;
    picture.height = 4;
    picture.src = QStringLiteral("C:\\تصاویر\\logo.bmp");
    AppendPictureNode(set, picture);

    // BackColor is written as $ followed by eight upper-case hex digits, so 0x00ABCDEF becomes
    // $00ABCDEF. Enabled was never set and comes out as 1.
    EXPECT_EQ(AttributesOf(set.child("Label7")),
              (Attributes{{"Name", "Label7"},
                          {"Top", "-3"},
                          {"Left", "4"},
                          {"Width", "50"},
                          {"Height", "20"},
                          {"Angle", "270"},
                          {"Font", "Tahoma,1,-16777208,12,3"},
                          {"Text", "قیمت: ۱۲۰۰ <ریال> & \"مالیات\""},
                          {"Border", "1"},
                          {"Transparent", "1"},
                          {"HAlignment", "2"},
                          {"VAlignment", "1"},
                          {"BackColor", "$00ABCDEF"},
                          {"Enabled", "1"}}));
    EXPECT_EQ(AttributesOf(set.child("Image3")), (Attributes{{"Name", "Image3"},
                                                             {"Top", "1"},
                                                             {"Left", "2"},
                                                             {"Width", "3"},
                                                             {"Height", "4"},
                                                             {"Src", "C:\\تصاویر\\logo.bmp"},
                                                             {"Enabled", "1"}}));
}

TEST(ElementNodeTest, KindByNamePrefix)
{
    struct Row {
        const char* name;
        ElementKind opening;
        ElementKind loading;
    };
    // Under OpeningFile the old T-prefixed names count too, while LoadingSet accepts only BarCode,
    // Label and Image. Prefixes are case-sensitive, and Logo and TSet names are no element.
    const Row rows[] = {
        {"BarCode12", ElementKind::Barcode, ElementKind::Barcode},
        {"Label5", ElementKind::Text, ElementKind::Text},
        {"Image99999", ElementKind::Picture, ElementKind::Picture},
        {"TBarcode7", ElementKind::Barcode, ElementKind::None},
        {"TLabel1", ElementKind::Text, ElementKind::None},
        {"TImage1", ElementKind::Picture, ElementKind::None},
        {"Logo1", ElementKind::None, ElementKind::None},
        {"barcode1", ElementKind::None, ElementKind::None}, // prefixes compare exactly
        {"TSet5", ElementKind::None, ElementKind::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        EXPECT_EQ(ElementKindOfNode(name, NodeNameRule::OpeningFile), row.opening);
        EXPECT_EQ(ElementKindOfNode(name, NodeNameRule::LoadingSet), row.loading);
    }
}

TEST(AttributeTest, ConversionsWithFallbacksAndErrors)
{
    pugi::xml_document xml;
    pugi::xml_node node = xml.append_child("BarCode1");
    // SetAttribute stores any text; conversion happens only when reading.
    SetAttribute(node, "Left", QStringLiteral("abc"));
    SetAttribute(node, "Top", QStringLiteral("12"));
    SetAttribute(node, "ShowText", QStringLiteral("True"));
    SetAttribute(node, "Enabled", QStringLiteral("yes"));
    // A missing attribute returns the fallback, but a present one that does not convert throws
    // instead of falling back.
    EXPECT_EQ(IntAttribute(node, "Top", 5), 12);
    EXPECT_EQ(IntAttribute(node, "Width", 77), 77);
    EXPECT_THROW(IntAttribute(node, "Left", 5), ConversionError);
    // "True" is accepted as true, while "yes" is refused.
    EXPECT_TRUE(BoolAttribute(node, "ShowText", false));
    EXPECT_FALSE(BoolAttribute(node, "Missing", false));
    EXPECT_THROW(BoolAttribute(node, "Enabled", true), ConversionError);
    EXPECT_EQ(Attribute(node, "Missing", QStringLiteral("NoName")), QStringLiteral("NoName"));

    // The int overload writes the decimal text into the existing Left attribute.
    SetAttribute(node, "Left", 40); // an existing attribute keeps its place
    EXPECT_EQ(
        AttributesOf(node),
        (Attributes{{"Left", "40"}, {"Top", "12"}, {"ShowText", "True"}, {"Enabled", "yes"}}));
}

TEST(DocumentXmlTest, IndentedUtf8WithDeclaration)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    pugi::xml_node set = doc.AppendSet(QStringLiteral("TSet1"));
    PictureNodeData picture;
    picture.name = QStringLiteral("Image1");
    AppendPictureNode(set, picture);

    const QString xml = QString::fromUtf8(doc.ToXml());
    const QStringList lines = xml.split(u'\n', Qt::SkipEmptyParts);
    // Ten lines: the declaration, the opening root, page, unit and set tags, the self-closing
    // image, then the closing set, unit, page and root tags. Each level indents two more spaces.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("<TVantuBarcode app=")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  <TPage Zoom=\"2\" Type=\"0\"")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("    <TUnit Col=\"2\"")));
    EXPECT_EQ(lines[4], QStringLiteral("      <TSet1 Title=\"بدون عنوان\" Count=\"1\">"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("        <Image1 Name=\"Image1\"")));
    EXPECT_EQ(lines[9], QStringLiteral("</TVantuBarcode>"));
}

TEST(DocumentXmlTest, WrittenTreeParsesBackWithTheSameTexts)
{
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    pugi::xml_node set = doc.AppendSet(QStringLiteral("TSet1"));
    // Quotes, angle brackets, ampersand and apostrophe must be escaped when written and restored
    // when read.
    SetAttribute(set, "Title", QStringLiteral("برچسب \"ویژه\" <۱> & '۲'"));
    TextNodeData text;
    text.name = QStringLiteral("Label1");
    // A carriage return and line feed inside the value must also survive.
    text.text = QStringLiteral("سطر اول\nسطر دوم\tپایان\r\n");
    AppendTextNode(set, text);

    LabelDocument copy;
    QString error;
    // The copy must write back byte for byte what the original wrote, so writing stays stable
    // across a load.
    ASSERT_TRUE(copy.LoadXml(doc.ToXml(), &error)) << error.toStdString();
    EXPECT_EQ(copy.ToXml(), doc.ToXml());
    const pugi::xml_node readSet = copy.setNode(QStringLiteral("TSet1"));
    EXPECT_EQ(Attribute(readSet, "Title"), QStringLiteral("برچسب \"ویژه\" <۱> & '۲'"));
    EXPECT_EQ(Attribute(readSet.child("Label1"), "Text"), text.text);
}

TEST(DocumentXmlTest, MalformedXmlIsRefusedWithAReason)
{
    LabelDocument doc;
    QString error;
    // TPage is never closed; after the failed load the document must be left empty.
    EXPECT_FALSE(doc.LoadXml("<TVantuBarcode><TPage></TVantuBarcode>", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(doc.isEmpty());
    // LoadFile reports failure through its return value and an error text that names the file.
    EXPECT_FALSE(doc.LoadFile(QStringLiteral("/nonexistent/folder/a.vlb"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("a.vlb")));
}

TEST(DocumentXmlTest, SavesToFileAndReportsUnwritablePaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LabelDocument doc;
    doc.NewDocument(PageSettings{});
    doc.AppendSet(QStringLiteral("TSet8"));
    const QString path = dir.filePath(QStringLiteral("label.vlb"));
    doc.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file holds exactly the ToXml bytes.
    EXPECT_EQ(file.readAll(), doc.ToXml());

    // A path below a regular file cannot be created, whoever runs the test.
    const QString blocked = path + QStringLiteral("/inner.vlb");
    // SaveToFile throws on failure instead of returning false, and the message names the path.
    try {
        doc.SaveToFile(blocked);
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("inner.vlb"));
    }
}

TEST(DocumentHeaderTest, RefreshKeepsPlacesAndSetCount)
{
    LabelDocument doc;
    // An old header: outdated guid and ver, attributes in an unusual order, an unknown Extra
    // attribute and a SetCount that does not match the single set.
    ASSERT_TRUE(
        doc.LoadXml("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                    "<TVantuBarcode guid=\"old\" ver=\"1.0\">"
                    "<TPage Height=\"100\" Zoom=\"1\" Extra=\"x\"><TUnit SetCount=\"3\" Col=\"4\">"
                    "<TSet1 Title=\"a\" Count=\"2\"/></TUnit></TPage></TVantuBarcode>"));
    PageSettings fields;
    fields.leftMargin.clear();
    // Known attributes are overwritten where they stand, missing ones are appended in the usual
    // order, and unknown ones stay. The cleared left margin still writes its fallback 5.
    ASSERT_TRUE(doc.RefreshHeader(fields));
    EXPECT_EQ(AttributesOf(doc.root()),
              (Attributes{{"guid", "6B558607-8524-49A3-9F99-C572860786D9"},
                          {"ver", "3.61.2"},
                          {"app", "Vantu Barcode Maker"}}));
    EXPECT_EQ(AttributesOf(doc.page()), (Attributes{{"Height", "297"},
                                                    {"Zoom", "2"},
                                                    {"Extra", "x"},
                                                    {"Type", "0"},
                                                    {"Width", "210"},
                                                    {"LeftMargin", "5"},
                                                    {"TopMargin", "5"},
                                                    {"RightMargin", "5"},
                                                    {"BottomMargin", "5"}}));
    // SetCount is kept as loaded rather than recounted and stays first, while Col takes the field
    // value 2.
    EXPECT_EQ(Value(doc.unit(), "SetCount"), "3");
    EXPECT_EQ(Value(doc.unit(), "Col"), "2");
    EXPECT_EQ(doc.unit().first_attribute().name(), std::string("SetCount"));

    LabelDocument headless;
    // A root with another name gets no header, and RefreshHeader returns false.
    ASSERT_TRUE(headless.LoadXml("<Other><TPage/></Other>"));
    EXPECT_FALSE(headless.RefreshHeader(fields));
}

} // namespace
} // namespace vantu::document
