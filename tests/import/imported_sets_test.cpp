/*
 * Checks how spreadsheet rows become label sets. AppendSetsFromRows reads each row of a
 * TExcelQuery and turns its count and title cells into a new set. It copies the template set's
 * text, barcode and picture elements into that set, puts mapped cells in place of their values,
 * and appends the set after the document's other sets. Names come from a NameNumberSource and are
 * drawn again when a number is taken. The fixture gives every test a document holding TSet7 and
 * the template TSet3, Sheet opens a fixture workbook, and Mappings ties the template's elements to
 * columns. WholeCount, BarcodeCellValue and CheckRows, the row parsing and checking, are tested
 * alone.
 */
#include "import/ImportedSets.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace vantu;
using namespace vantu::import;
using namespace vantu::import::dialog;

namespace {

// VANTU_SOURCE_DIR is pasted into the string literal at compile time, so fixtures are read from
// the source tree wherever the test binary runs.
QString Fixture(const char* name)
{
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/import/fixtures/") + QString::fromUtf8(name);
}

// Numbers from a list, then counting up from 500.
class ListedNumbers final : public document::NameNumberSource {
public:
    explicit ListedNumbers(std::deque<int> numbers) : numbers_(std::move(numbers)) {}
    int Next() override
    {
        // Once the list is used up, numbers run 500, 501, 502 and so on; ListedNumbers({}) starts
        // there at once.
        if (numbers_.empty())
            return next_++;
        const int n = numbers_.front();
        numbers_.pop_front();
        return n;
    }

private:
    std::deque<int> numbers_;
    int next_ = 500;
};

// connection is declared before query, so it is built first and destroyed last, and
// query.Connection points at a live connection for the query's whole life.
struct Sheet {
    TExcelConnection connection;
    TExcelQuery query;
    explicit Sheet(const char* fixture, const char* table)
    {
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(Fixture(fixture));
        connection.Open();
        query.Connection = &connection;
        // The table name goes in square brackets as given: Labels$ makes Select * From [Labels$].
        query.SQL = QStringLiteral("Select * From [%1]").arg(QString::fromUtf8(table));
        query.Open();
    }
};

// Lists an element's attributes as name=value in their order in the node, so one EXPECT_EQ
// compares them all, order included.
QStringList Attributes(pugi::xml_node node)
{
    QStringList list;
    for (pugi::xml_attribute a : node.attributes())
        list << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    return list;
}

class ImportedSetsTest : public ::testing::Test {
protected:
    // Each test starts from a new document holding TSet7 and the template TSet3, so numbers 7 and
    // 3 are taken before any set is added.
    ImportedSetsTest()
    {
        doc.NewDocument(document::PageSettings{});
        existing = doc.AppendSet(QStringLiteral("TSet7"));
        templ = doc.AppendSet(QStringLiteral("TSet3"));
        document::TextNodeData text;
        text.name = QStringLiteral("Label1");
        text.top = 10;
        text.left = 12;
        text.width = 100;
        text.height = 30;
        text.text = QStringLiteral("ثابت");
        text.hAlignment = 2;
        document::AppendTextNode(templ, text);
        document::BarcodeNodeData code;
        code.name = QStringLiteral("BarCode1");
        code.barcode = QStringLiteral("12345678");
        code.symbology = 8;
        document::AppendBarcodeNode(templ, code);
        document::PictureNodeData picture;
        picture.name = QStringLiteral("Image1");
        picture.src = QStringLiteral("/pictures/logo.png");
        picture.width = 40;
        picture.height = 20;
        document::AppendPictureNode(templ, picture);
        // An element that lacks every attribute but its name, and a node of no element kind.
        templ.append_child("Label2").append_attribute("Name") = "Label2";
        templ.append_child("Frame1").append_attribute("Name") = "Frame1";
    }

    // An empty column name makes the element fixed, keeping the template's value; any other text
    // names the column its value comes from. Label2 is always fixed.
    std::vector<TSetObject> Mappings(const QString& text, const QString& barcode) const
    {
        return {{"Label1", text.isEmpty() ? dtFix : dtVariable, otLabel, text},
                {"BarCode1", barcode.isEmpty() ? dtFix : dtVariable, otBarcode, barcode},
                {"Label2", dtFix, otLabel, ""}};
    }

    document::LabelDocument doc;
    pugi::xml_node existing;
    pugi::xml_node templ;
};

TEST_F(ImportedSetsTest, OneSetPerAcceptedRowAfterTheSets)
{
    Sheet sheet("labels.xls", "Labels$");
    // An empty list: set and element numbers are drawn from 500 on.
    ListedNumbers numbers({});
    // The counts "x" and "-2" are no whole numbers of 0 or more: their rows are left out.
    const int rows =
        AppendSetsFromRows(doc, templ, sheet.query, {dtVariable, " Count "}, {dtVariable, " Name "},
                           Mappings("", " Code "), QSize(204, 136), numbers);
    // The return counts the rows that became sets, not the rows read.
    EXPECT_EQ(rows, 1);
    const std::vector<pugi::xml_node> sets = doc.setNodes();
    // The new set follows TSet7 and TSet3, which keep their places.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0], existing);
    EXPECT_EQ(sets[1], templ);
    // The unit's SetCount attribute is kept equal to the number of sets.
    EXPECT_EQ(document::Attribute(doc.unit(), "SetCount"), QStringLiteral("3"));
    const QStringList titles{"اول"};
    const QStringList counts{"4"};
    const QStringList codes{"5901234123457"};
    for (int i = 0; i < 1; ++i) {
        // i + 2 skips the two sets that were there before.
        const pugi::xml_node set = sets[std::size_t(i + 2)];
        SCOPED_TRACE(document::NodeName(set).toStdString());
        EXPECT_TRUE(document::NodeName(set).startsWith(QStringLiteral("TSet")));
        EXPECT_EQ(document::Attribute(set, "Title"), titles[i]);
        EXPECT_EQ(document::Attribute(set, "Count"), counts[i]);
        // Texts, barcodes and pictures are copied, other nodes are not.
        QStringList kinds;
        for (pugi::xml_node e : set.children())
            kinds << document::NodeName(e).left(5);
        EXPECT_EQ(kinds, (QStringList{"Label", "BarCo", "Image", "Label"}));
        // The barcode is the template's second element; its value comes from the row's Code cell.
        const pugi::xml_node barcode = set.first_child().next_sibling();
        EXPECT_EQ(document::Attribute(barcode, "Barcode"), codes[i]);
        // Label1 is fixed here, so its copy keeps the template's text.
        EXPECT_EQ(document::Attribute(set.first_child(), "Text"), QStringLiteral("ثابت"));
    }
}

// The designer and the command line both add the first row's set first: a shop's list prints
// in its own order.
TEST_F(ImportedSetsTest, SetsFollowTheRowsInTheirOrder)
{
    Sheet sheet("labels.xls", "Labels$");
    // No number source is passed, so the default one is used. With a fixed count of 1 every row is
    // accepted, and all three rows become sets.
    AppendSetsFromRows(doc, templ, sheet.query, {dtFix, "1"}, {dtVariable, " Name "},
                       Mappings(" Name ", " Code "), QSize(204, 136));
    QStringList rows;
    // Skips the two sets the fixture made, leaving only the added ones in the order they were
    // appended.
    for (const pugi::xml_node set : doc.setNodes()) {
        if (set == existing || set == templ)
            continue;
        // The template's second element is its barcode.
        rows << document::Attribute(set, "Title") + QLatin1Char(' ') +
                    document::Attribute(set.first_child().next_sibling(), "Barcode");
    }
    EXPECT_EQ(rows, (QStringList{"اول 5901234123457", "دوم 4006381333931", "سوم 9771210107001"}));
}

// 11 goes to the set and 21, 31, 41 and 51 to its elements in template order, as the names TSet11
// and Label21 to Label51 show.
TEST_F(ImportedSetsTest, ElementsCarryEveryAttributeWithDefaultsForMissingOnes)
{
    Sheet sheet("labels.xls", "Labels$");
    ListedNumbers numbers({11, 21, 31, 41, 51});
    // Count and title are fixed, so every row gets Count 3 and Title قفسه; only the first added
    // set is inspected.
    AppendSetsFromRows(doc, templ, sheet.query, {dtFix, "3"}, {dtFix, "قفسه"},
                       Mappings(" Name ", ""), QSize(205, 137), numbers);
    const pugi::xml_node set = doc.setNodes().at(2);
    EXPECT_EQ(document::NodeName(set), QStringLiteral("TSet11"));
    EXPECT_EQ(document::Attribute(set, "Title"), QStringLiteral("قفسه"));
    EXPECT_EQ(document::Attribute(set, "Count"), QStringLiteral("3"));
    std::vector<QStringList> elements;
    for (pugi::xml_node e : set.children())
        elements.push_back(Attributes(e));
    ASSERT_EQ(elements.size(), 4u);
    // The expected fonts are read from the template, so the test holds for whatever font the node
    // builders write.
    const QString font = document::Attribute(templ.child("Label1"), "Font");
    const QString barcodeFont = document::Attribute(templ.child("BarCode1"), "Font");
    // Text comes from the row's Name cell. HAlignment 2 and the geometry come from the template,
    // and attributes the template lacks take defaults.
    EXPECT_EQ(elements[0],
              (QStringList{"Name=Label21", "Top=10", "Left=12", "Width=100", "Height=30", "Angle=0",
                           "Font=" + font, "Text=اول", "Border=0", "Transparent=0", "HAlignment=2",
                           "VAlignment=0", "BackColor=clWindow", "Enabled=1"}));
    // The template barcode was given no geometry, so its copy has 0 for each side; its barcode
    // stays 12345678 because its mapping is fixed.
    EXPECT_EQ(elements[1], (QStringList{"Name=BarCode31", "Top=0", "Left=0", "Width=0", "Height=0",
                                        "Angle=0", "Font=" + barcodeFont, "Barcode=12345678",
                                        "ShowText=1", "BarcodeSymbology=8", "Enabled=1"}));
    EXPECT_EQ(elements[2], (QStringList{"Name=Image41", "Top=0", "Left=0", "Width=40", "Height=20",
                                        "Src=/pictures/logo.png", "Enabled=1"}));
    // Label2 had only its name. Its copy sits at 5, 5, measures 102 by 68 with QSize(205, 137)
    // passed, and holds the text متن.
    EXPECT_EQ(elements[3],
              (QStringList{"Name=Label51", "Top=5", "Left=5", "Width=102", "Height=68", "Angle=0",
                           "Font=", "Text=متن", "Border=0", "Transparent=0", "HAlignment=1",
                           "VAlignment=1", "BackColor=clWindow", "Enabled=1"}));
}

TEST_F(ImportedSetsTest, TakenNamesAreDrawnAgain)
{
    Sheet sheet("labels.xls", "Labels$");
    // 7 and 3 are the sets already there; 21 is the first text's when the second one draws it.
    ListedNumbers numbers({7, 3, 9, 21, 31, 41, 21, 22});
    // Count and title are fixed and no cells are mapped, so only the names are under test.
    AppendSetsFromRows(doc, templ, sheet.query, {dtFix, "1"}, {dtFix, "x"}, Mappings("", ""),
                       QSize(10, 10), numbers);
    const pugi::xml_node set = doc.setNodes().at(2);
    // 7 and 3 are turned down because TSet7 and TSet3 exist, so the set takes the third number, 9.
    EXPECT_EQ(document::NodeName(set), QStringLiteral("TSet9"));
    QStringList names;
    for (pugi::xml_node e : set.children())
        names << document::NodeName(e);
    // Label2's copy draws 21, finds it taken within the new set, and takes 22.
    EXPECT_EQ(names, (QStringList{"Label21", "BarCode31", "Image41", "Label22"}));
}

// Each row maps Price, a column the sheet lacks, in a different place: count, title or text.
TEST_F(ImportedSetsTest, AColumnTheSheetLacksLeavesTheDocumentAlone)
{
    Sheet sheet("labels.xls", "Labels$");
    // This is the XML before any call. After each throw it must be the same, so a failing import
    // adds no set and changes no attribute, SetCount included.
    const QByteArray before = doc.ToXml();
    const struct {
        const char* name;
        TTag count, title;
        std::vector<TSetObject> mappings;
    } rows[] = {
        {"count", {dtVariable, " Price "}, {dtFix, "x"}, Mappings("", "")},
        {"title", {dtFix, "1"}, {dtVariable, " Price "}, Mappings("", "")},
        {"text", {dtFix, "1"}, {dtFix, "x"}, Mappings("Price", "")},
    };
    for (const auto& row : rows) {
        EXPECT_THROW(AppendSetsFromRows(doc, templ, sheet.query, row.count, row.title, row.mappings,
                                        QSize(10, 10)),
                     ImportError)
            << row.name;
        EXPECT_EQ(doc.ToXml(), before) << row.name;
    }
}

// WholeCount trims spaces, reads Persian (۱۲) and Arabic-Indic (٣) digits, allows a .0 fraction,
// and returns the count in ASCII digits. 2147483647 passes, but 2147483648, one past the largest
// int, does not.
TEST(WholeCount, WholeNumbersOfZeroOrMoreInAnyDigits)
{
    const std::pair<QString, std::optional<QString>> rows[] = {
        {"4", "4"},
        {"0", "0"},
        {"3.0", "3"},
        {" 12 ", "12"},
        {"۱۲", "12"},
        {"٣", "3"},
        {"2147483647", "2147483647"},
        {"-2", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
        {"2.5", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& [cell, count] : rows)
        EXPECT_EQ(WholeCount(cell), count) << cell.toStdString();
}

// Only digits change: in کد-٤٥ the letters and dash are kept while ٤٥ becomes 45.
TEST(BarcodeCellValue, PersianDigitsBecomeAsciiWhereTheSymbologyNeedsThem)
{
    const struct {
        int symbology;
        QString cell;
        QString value;
    } rows[] = {
        {2, "۵۹۰۱۲۳۴۱۲۳۴۵۷", "5901234123457"}, // EAN-13
        {8, "کد-٤٥", "کد-45"},                 // Code 128: Arabic-Indic digits too
        {53, "۵۹۰۱۲۳", "۵۹۰۱۲۳"},              // QR Code keeps them
        {52, "قیمت ۱۲", "قیمت ۱۲"},            // Data Matrix keeps them
    };
    for (const auto& r : rows)
        EXPECT_EQ(BarcodeCellValue(r.symbology, r.cell), r.value) << r.symbology;
}

TEST_F(ImportedSetsTest, RowsThatWouldPrintBrokenLabelsAreRefusedByRowAndColumn)
{
    Sheet sheet("labels.xls", "Labels$");
    // EAN-13 values: row 2 is a good one, rows 3 and 4 too; as EAN-8 every one is too long.
    templ.child("BarCode1").attribute("BarcodeSymbology") = "1";
    // Refusals come in row order, and within row 3 the Count refusal comes before the Code one.
    const std::vector<RowRefusal> refused =
        CheckRows(templ, sheet.query, {dtVariable, " Count "}, Mappings("", " Code "));
    ASSERT_EQ(refused.size(), 5u);
    EXPECT_EQ(refused[0].row, 2);
    EXPECT_EQ(refused[0].column, QStringLiteral("Code"));
    EXPECT_FALSE(refused[0].message.isEmpty());
    EXPECT_EQ(refused[1],
              (RowRefusal{3, "Count", "the print count is not a whole number of 0 or more"}));
    EXPECT_EQ(refused[2].row, 3);
    EXPECT_EQ(refused[2].column, QStringLiteral("Code"));
    EXPECT_EQ(refused[3].row, 4);
    EXPECT_EQ(refused[3].column, QStringLiteral("Count"));
    // A fixed count and a fixed value are the dialog's to check.
    EXPECT_TRUE(CheckRows(templ, sheet.query, {dtFix, "1"}, Mappings("", "")).empty());
}

} // namespace
