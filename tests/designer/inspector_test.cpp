// The inspector's item tree, its value writes and the element list.
#include "barcode/control/vnBarcode.h"
#include "designer/DesignSurface.h"
#include "designer/ElementList.h"
#include "designer/Enum_Types_UNT.h"
#include "designer/Inspector.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace vantu::designer;

namespace {

class Inspector : public ::testing::Test {
protected:
    // Each test gets a fresh inspector filled by BuildSettingItems.
    void SetUp() override { BuildSettingItems(in); }
    TNextInspector in;
};

TEST_F(Inspector, ItemsWithCaptionsRangesAndStartValues)
{
    const struct {
        const char* name;
        ItemKind kind;
        QString caption;
        double min, max;
        int length;
        QString value;
        QString suffix;
    } rows[] = {
        {"PaperHeight_EDT", ItemKind::Number, "ارتفاع", 10, 9999, 8, "5", "میلیمتر"},
        {"PaperWidth_EDT", ItemKind::Number, "عرض", 10, 9999, 8, "5", "میلیمتر"},
        {"TopMargin_EDT", ItemKind::Number, "فاصله از لبه بالا", 0, 999, 8, "5", "میلیمتر"},
        {"RightMargin_EDT", ItemKind::Number, "فاصله از لبه راست", 0, 999, 8, "5", "میلیمتر"},
        {"BoxWidth_EDT", ItemKind::Number, "عرض", 5, 999, 8, "1", "میلیمتر"},
        {"Col_EDT", ItemKind::Number, "تعداد ستون", 1, 99, 2, "2", "عدد"},
        {"Row_EDT", ItemKind::Number, "تعداد سطر", 1, 999, 3, "2", "عدد"},
        {"Left_EDT", ItemKind::Number, "فاصله برچسب ها از طرفین", 0, 99, 8, "5", "میلیمتر"},
        {"Top_EDT", ItemKind::Number, "فاصله برچسب ها از بالا و پایین", 0, 99, 8, "5", "میلیمتر"},
        {"Border_CHK", ItemKind::CheckBox, "چاپ حاشیه", 0, 0, 0, "0", ""},
        {"LabelTitle_EDT", ItemKind::Text, "عنوان", 0, 0, 0, "", ""},
        {"LabelPrintCount_EDT", ItemKind::Number, "تعداد چاپ", 0, 0, 0, "0", ""},
        {"BarcodeType_CMB", ItemKind::List, "نوع", 0, 0, 0, "", ""},
        {"Barcode_ShowText_CKH", ItemKind::CheckBox, "نمایش شماره", 0, 0, 0, "0", ""},
        {"Barcode_GS1_CHK", ItemKind::CheckBox, "GS1", 0, 0, 0, "0", ""},
        {"BarcodeAngel_CMB", ItemKind::List, "زاویه", 0, 0, 0, "0", ""},
        {"Barcode_Width_EDT", ItemKind::Number, "عرض", 0, 0, 4, "0", "میلیمتر"},
        {"Text_Tranparency_CHK", ItemKind::CheckBox, "پس زمینه شفاف", 0, 0, 0, "0", ""},
        {"Text_Alignment_BTN", ItemKind::HAlign, "چینش عمودی", 0, 0, 0, "", ""},
        {"Text_VertAlignment_BTN", ItemKind::VAlign, "چینش افقی", 0, 0, 0, "", ""},
        {"ImageChange_BTN", ItemKind::Button, "مسیر فایل", 0, 0, 0, "", ""},
        {"Image_Lock_CHK", ItemKind::CheckBox, "عدم تغییر مکان", 0, 0, 0, "0", ""},
    };
    // Each item is looked up by name, and its kind, caption, range, maximum length, start value
    // and suffix are compared with the table.
    for (const auto& r : rows) {
        const TInspectorItem* item = in.Item(QLatin1String(r.name));
        ASSERT_NE(item, nullptr) << r.name;
        EXPECT_EQ(item->Kind, r.kind) << r.name;
        EXPECT_EQ(item->Caption, r.caption) << r.name;
        EXPECT_EQ(item->MinValue, r.min) << r.name;
        EXPECT_EQ(item->MaxValue, r.max) << r.name;
        EXPECT_EQ(item->MaxLength, r.length) << r.name;
        EXPECT_EQ(item->Value(), r.value) << r.name;
        EXPECT_EQ(item->Suffix, r.suffix) << r.name;
    }
    // The barcode's top position is shown but cannot be typed into.
    EXPECT_TRUE(in.Item(QStringLiteral("Barcode_Top_EDT"))->ReadOnly);
    EXPECT_EQ(in.Item(QStringLiteral("Text_Alignment_BTN"))->Items,
              QStringList({"left", "center", "right"}));
    EXPECT_EQ(in.Item(QStringLiteral("Text_VertAlignment_BTN"))->Items,
              QStringList({"top", "middle", "bottom"}));
    // This order is the one SymbologyListIndex reports further down: EAN8 at 3, QR Code at 6,
    // UPC-A at 9 and Aztec at 15.
    EXPECT_EQ(in.Item(QStringLiteral("BarcodeType_CMB"))->Items,
              QStringList({"Code128", "Code39", "Code93", "EAN8", "EAN13", "Codabar", "QR Code",
                           "Data Matrix", "ITF", "UPC-A", "UPC-E", "ISBN", "GS1-128", "SSCC-18",
                           "PDF417", "Aztec"}));
}

TEST_F(Inspector, CategoriesInOrderElementCategoriesHidden)
{
    QStringList top;
    for (int i = 0; i < in.topLevelItemCount(); ++i)
        top << static_cast<TInspectorItem*>(in.topLevelItem(i))->Caption;
    // Only five categories are top-level. The paper and label-template categories, found by
    // caption below, sit inside other categories, so ItemByCaption searches nested items too.
    EXPECT_EQ(top, QStringList({"مشخصات کلی", "مشخصات برچسب جاری", "مشخصات بارکد", "مشخصات متن",
                                "مشخصات تصویر"}));
    const struct {
        QString caption;
        bool expanded;
        bool visible;
    } rows[] = {
        {"مشخصات کلی", true, true},          {"مشخصات کاغذ", false, true},
        {"مشخصات الگوی برچسب", false, true}, {"مشخصات برچسب جاری", false, true},
        {"مشخصات بارکد", true, false},       {"مشخصات متن", false, false},
        {"مشخصات تصویر", true, false},
    };
    // The barcode, text and picture categories start hidden whether or not they are expanded.
    for (const auto& r : rows) {
        const TInspectorItem* item = in.ItemByCaption(r.caption);
        ASSERT_NE(item, nullptr) << r.caption.toStdString();
        EXPECT_EQ(item->isExpanded(), r.expanded) << r.caption.toStdString();
        EXPECT_EQ(item->Visible(), r.visible) << r.caption.toStdString();
    }
    EXPECT_EQ(in.ItemByCaption(QStringLiteral("مشخصات کاغذ"))->Description,
              QStringLiteral("تنظیمات کاغذ را به کمک گزینه های این بخش می توانید انجام دهید."));
}

TEST_F(Inspector, WritesInCodeAreNotHeardAndUserValuesKeepTheRange)
{
    int changes = 0, edits = 0;
    QObject::connect(&in, &TNextInspector::Change, [&] { ++changes; });
    QObject::connect(&in, &TNextInspector::Edit, [&] { ++edits; });
    TInspectorItem* box = in.Item(QStringLiteral("BoxWidth_EDT"));
    // SetValue changes the value without emitting Change or Edit.
    in.SetValue(box, QStringLiteral("51"));
    EXPECT_EQ(changes, 0) << "the designer's own writes do not echo back into it";
    EXPECT_EQ(edits, 0);
    // The maximum is lowered so that the clamping can be seen with a small number.
    box->MaxValue = 210;
    const struct {
        QString typed;
        QString stored;
    } rows[] = {{"300", "210"}, {"2", "5"}, {"60.7", "60"}, {"", ""}};
    for (const auto& r : rows) {
        in.UserEdit(box, r.typed);
        EXPECT_EQ(box->Value(), r.stored) << r.typed.toStdString();
    }
    // Each of the four user edits emits one Edit and one Change, the empty entry included. The
    // "abc" edit comes after these counts, so its signals are not checked.
    EXPECT_EQ(edits, 4);
    EXPECT_EQ(changes, 4);
    // An empty value reads as 1, the start value of this item in the table above.
    EXPECT_EQ(box->AsInteger(), 1) << "an empty box width reads as its empty value";
    in.UserEdit(box, QStringLiteral("abc"));
    EXPECT_EQ(box->Value(), QString()) << "text that is no number is refused";
    TInspectorItem* border = in.Item(QStringLiteral("Border_CHK"));
    // The check state lives in column 1, the value column.
    in.SetBoolean(border, true);
    EXPECT_TRUE(border->AsBoolean());
    EXPECT_EQ(border->checkState(1), Qt::Checked);
}

TEST_F(Inspector, CaptionsFitAndStayInViewWhileAValueIsEdited)
{
    // FitCaptions returns a width larger than the one it sets for column 0.
    const int needed = in.FitCaptions();
    const QFontMetrics metrics(in.font());
    for (QTreeWidgetItemIterator it(&in); *it; ++it)
        EXPECT_LT(metrics.horizontalAdvance((*it)->text(0)), in.columnWidth(0))
            << (*it)->text(0).toStdString();
    EXPECT_GT(needed, in.columnWidth(0));

    // Narrower than its columns: opening an editor used to scroll the captions out of view.
    in.resize(in.columnWidth(0) + 20, 400);
    in.show();
    in.expandAll();
    TInspectorItem* value = in.Item(QStringLiteral("Text_Caption_EDT"));
    // The text category starts hidden, so it is shown before one of its values is edited.
    in.SetItemVisible(in.Item(QStringLiteral("Text")), true);
    in.setCurrentItem(value, 1);
    in.editItem(value, 1);
    // Processing events lets the editor actually open before the scroll position is read.
    QApplication::processEvents();
    EXPECT_EQ(in.horizontalScrollBar()->value(), in.horizontalScrollBar()->minimum());
    const QRect caption = in.visualItemRect(value);
    EXPECT_TRUE(in.viewport()->rect().intersects(caption));
}

TEST_F(Inspector, CaptionsAndSuffixesCannotBeEdited)
{
    in.show();
    in.expandAll();
    TInspectorItem* width = in.Item(QStringLiteral("BoxWidth_EDT"));
    // Column 0 holds the caption and column 2 the suffix; neither may open a line editor.
    for (const int column : {0, 2}) {
        in.setCurrentItem(width, column);
        in.editItem(width, column);
        QApplication::processEvents();
        EXPECT_EQ(in.findChild<QLineEdit*>(), nullptr) << column;
    }
    EXPECT_EQ(width->text(0), QStringLiteral("عرض"));
}

TEST(LatinFragments, KeptInReadingOrderAndOtherwiseUnchanged)
{
    // U+202A and U+202C are the Unicode left-to-right embedding and pop directional formatting
    // characters.
    const QString embed(QChar(0x202A)), pop(QChar(0x202C));
    const struct {
        QString text;
        QString shown;
    } rows[] = {
        {"[0-9] {تعداد کاراکتر 13}", embed + QString("[0-9]") + pop + " {تعداد کاراکتر 13}"},
        {"متن [A-Z] [0-9] {$ / + %}", QString("متن ") + embed + "[A-Z]" + pop + " " + embed +
                                          "[0-9]" + pop + " " + embed + "{$ / + %}" + pop},
        {"{طول نا محدود}", "{طول نا محدود}"},
        {"بدون کد", "بدون کد"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(IsolateLatinFragments(r.text), r.shown) << r.text.toStdString();
    // An empty text gets no marks.
    EXPECT_EQ(LeftToRightRun(QString()), QString());
}

TEST_F(Inspector, AFontReadsLeftToRightAndItsValueStaysAsWritten)
{
    TInspectorItem* font = in.Item(QStringLiteral("Text_Font_EDT"));
    in.SetValue(font, QStringLiteral("Vantu,12,[]"));
    // The stored value stays exactly as written; only the text shown in column 1 carries the
    // left-to-right run.
    EXPECT_EQ(in.Value(QStringLiteral("Text_Font_EDT")), QStringLiteral("Vantu,12,[]"));
    EXPECT_EQ(font->text(1), LeftToRightRun(QStringLiteral("Vantu,12,[]")));
}

TEST(PaperTable, SizesInListOrder)
{
    const auto& p = PaperSizes();
    // The index of each size here is its position in the paper list. The custom size and the roll
    // are the last two entries, at indexes 6 and 7.
    const QStringList names = {"A4", "A5", "A6", "B4", "B5", "DL", "دلخواه", "رول"};
    const int heights[] = {297, 210, 148, 353, 250, 206, 297, 340};
    const int widths[] = {210, 148, 105, 250, 176, 110, 210, 110};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p[std::size_t(i)].Name, names[i]) << i;
        EXPECT_EQ(p[std::size_t(i)].Height, heights[i]) << i;
        EXPECT_EQ(p[std::size_t(i)].Width, widths[i]) << i;
    }
    EXPECT_EQ(kCustomPaperIndex, 6);
    EXPECT_EQ(kRollPaperIndex, 7);
}

TEST(SymbologyList, NamesHintsAndListIndexes)
{
    using namespace vantu::barcode;
    EXPECT_EQ(SymbologyListIndex(bcEan8), 3);
    EXPECT_EQ(SymbologyListIndex(bcQRCode), 6);
    // The added symbologies follow the nine.
    EXPECT_EQ(SymbologyListIndex(bcUPCA), 9);
    EXPECT_EQ(SymbologyListIndex(bcAztec), 15);
    // A symbology that is not offered has index -1.
    EXPECT_EQ(SymbologyListIndex(bcUPCE1), -1);
    // SymbologyRows runs parallel to kOfferedSymbologies, one row per offered symbology in the
    // same order.
    ASSERT_EQ(SymbologyRows().size(), kOfferedSymbologies.size());
    for (std::size_t i = 0; i < kOfferedSymbologies.size(); ++i)
        EXPECT_EQ(SymbologyRows()[i].Symbology, kOfferedSymbologies[i]) << i;
    EXPECT_EQ(ShortSymbologyName(bcCode39Standard), "Code39");
    EXPECT_EQ(ShortSymbologyName(bcEan13), "Ean13");
    EXPECT_EQ(ShortSymbologyName(bcQRCode), "QRCode");
    // Row 3 is EAN8, as SymbologyListIndex reports above.
    EXPECT_EQ(SymbologyRows()[3].Sample, "1234567");
    EXPECT_EQ(SymbologyRows()[3].MaxLength, 8);
    EXPECT_TRUE(SymbologyRows()[2].Description.endsWith(' '));
}

TEST(ElementListRows, OneRowPerElementInChildOrder)
{
    using vantu::document::ElementKind;
    // Builds an element with only its kind and name set, so the remaining fields keep their
    // defaults unless a test overrides them.
    const auto element = [](ElementKind kind, const char* name) {
        vantu::document::LabelElement e;
        e.kind = kind;
        e.name = QLatin1String(name);
        return e;
    };
    std::vector<vantu::document::LabelElement> elements{
        element(ElementKind::Text, "Label7"), element(ElementKind::Picture, "Image1"),
        element(ElementKind::Barcode, "BarCode3"), element(ElementKind::Picture, "Image2")};
    elements[0].text.clear();
    elements[2].symbology = vantu::barcode::bcEan13;
    elements[2].value = QStringLiteral("9771210107001");

    const auto rows = ElementListRows(elements);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].Type, "متن");
    // A text element with empty text shows a bracketed placeholder instead of a blank.
    EXPECT_EQ(rows[0].Value, "[متن]");
    EXPECT_EQ(rows[1].Value, "تصویر 1");
    EXPECT_EQ(rows[2].Type, "بارکد");
    // A barcode row shows the short symbology name in brackets, followed by the value.
    EXPECT_EQ(rows[2].Value, "[Ean13] 9771210107001");
    EXPECT_EQ(rows[3].Value, "تصویر 2");
    // The Name column keeps the element's own name, while Value holds the shown text.
    EXPECT_EQ(rows[3].Name, "Image2");

    TElementList list;
    list.SetupColumns();
    list.SetRows(rows);
    list.resize(200, 100);
    // Selecting by name finds the barcode's row at index 2, the same place the element had in the
    // list.
    list.SelectName(QStringLiteral("BarCode3"));
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.indexOfTopLevelItem(list.selectedItems().first()), 2);
}

} // namespace

namespace {
TEST(ElementListColumns, ShareTheWidthAQuarterToThreeQuarters)
{
    TElementList list;
    list.SetupColumns();
    list.resize(180, 150);
    // The list is shown and events are processed so that the resize reaches the viewport before
    // the widths are read.
    list.show();
    QApplication::processEvents();
    const int w = list.viewport()->width();
    // Integer division applies to each column separately, so a 178-pixel viewport gives 44 and
    // 133, one pixel short of the whole width.
    EXPECT_EQ(list.columnWidth(0), w * 25 / 100);
    EXPECT_EQ(list.columnWidth(1), w * 75 / 100);
}
} // namespace
