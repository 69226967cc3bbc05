// The inspector in the main window: the page rules, the element items as the user edits
// them, filling the inspector from the selected element, and the element list.
#include "designer/InspectorBinder.h"
#include "mainwindow_fixture.h"

#include "designer/Enum_Types_UNT.h"
#include "document/LabelDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

namespace vantu::app::testing {
namespace {

using designer::TInspectorItem;

// Fixture for the inspector tests, with a fresh window per test. The helpers reach inspector items
// by name and drive them as user edits would.
class InspectorWindow : public MainWindowTest {
protected:
    void SetUp() override { Build(); }

    TInspectorItem* Item(const QString& name) const
    {
        // EXPECT_NE is used rather than ASSERT because gtest's ASSERT cannot be used in a function
        // that returns a value. A missing name is reported with the name and then returned as
        // null.
        TInspectorItem* item = w->SettingList_NXI()->Item(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        return item;
    }
    QString Value(const QString& name) const { return Item(name)->Value(); }
    // A value typed or picked by the user.
    void Edit(const QString& name, const QString& value)
    {
        // UserEdit goes through the user's path, so validation, limits and the saved flag all
        // apply. SetValue, used in the alignment test, only sets what the item shows.
        w->SettingList_NXI()->UserEdit(Item(name), value);
    }
    QWidget* NewBarcode()
    {
        w->Barcode_BTNClick();
        // Each New helper returns the element that the button click made current.
        return w->CurrentControl();
    }
    QWidget* NewText()
    {
        w->Text_BTNClick();
        return w->CurrentControl();
    }
    QWidget* NewPicture()
    {
        // The picture file is written once per test and reused. Each call still queues the name,
        // because each click consumes one queued answer.
        if (pictureFile.isEmpty()) {
            pictureFile = dir.filePath(QStringLiteral("logo.png"));
            QImage image(20, 10, QImage::Format_ARGB32);
            image.fill(Qt::blue);
            image.save(pictureFile);
        }
        dialogs.QueueFileName(pictureFile);
        w->Image_BTNClick();
        return w->CurrentControl();
    }
    QStringList ListValues() const
    {
        QStringList values;
        // Collects column 1 of every element-list row, in list order.
        for (int i = 0; i < w->Object_LV()->topLevelItemCount(); ++i)
            values << w->Object_LV()->topLevelItem(i)->text(1);
        return values;
    }

    QTemporaryDir dir;
    QString pictureFile;
};

TEST_F(InspectorWindow, PaperChoiceSetsSizeItemsAndLimits)
{
    // Each row pairs a paper choice with its expected height and width, and with whether each size
    // item is enabled or visible.
    const struct {
        QString paper;
        QString height, width;
        bool heightEnabled, widthEnabled, heightVisible, rowVisible;
    } rows[] = {
        {"A4", "297", "210", false, false, true, true},
        {"DL", "206", "110", false, false, true, true},
        {"B4", "353", "250", false, false, true, true},
        {"دلخواه", "297", "210", true, true, true, true},
        {"رول", "340", "110", false, true, false, false},
        {"A6", "148", "105", false, false, true, true},
    };
    // Choosing a paper writes its size and sets which size items can be edited or seen. It also
    // caps the box width and height at the paper's width and height, for example 210 and 297 for
    // A4.
    for (const auto& r : rows) {
        const std::string row = r.paper.toStdString();
        Edit("PaperSize_CMB", r.paper);
        EXPECT_EQ(Value("PaperHeight_EDT"), r.height) << row;
        EXPECT_EQ(Value("PaperWidth_EDT"), r.width) << row;
        EXPECT_EQ(Item("PaperHeight_EDT")->Enabled(), r.heightEnabled) << row;
        EXPECT_EQ(Item("PaperWidth_EDT")->Enabled(), r.widthEnabled) << row;
        EXPECT_EQ(Item("PaperHeight_EDT")->Visible(), r.heightVisible) << row;
        EXPECT_EQ(Item("Row_EDT")->Visible(), r.rowVisible) << row;
        EXPECT_EQ(Item("BoxWidth_EDT")->MaxValue, r.width.toInt()) << row;
        EXPECT_EQ(Item("BoxHeight_EDT")->MaxValue, r.height.toInt()) << row;
        // For the roll the row item is hidden, and its value is forced to 1.
        if (!r.rowVisible) {
            EXPECT_EQ(Value("Row_EDT"), "1") << row;
        }
    }
}

TEST_F(InspectorWindow, MarginAndBoxMaximaFollowThePaperSize)
{
    // Only the custom paper leaves both size items editable, so it is chosen before sizes are
    // typed.
    Edit("PaperSize_CMB", "دلخواه");
    Edit("PaperHeight_EDT", "150");
    // Margins are capped at half the paper side, so a height of 150 gives a limit of 75 for both
    // top and bottom margins.
    EXPECT_EQ(Item("TopMargin_EDT")->MaxValue, 75);
    EXPECT_EQ(Item("BottomMargin_EDT")->MaxValue, 75);
    EXPECT_EQ(Item("BoxHeight_EDT")->MaxValue, 150);
    Edit("PaperWidth_EDT", "121");
    EXPECT_EQ(Item("LeftMargin_EDT")->MaxValue, 60) << "half the width, truncated";
    EXPECT_EQ(Item("RightMargin_EDT")->MaxValue, 60);
    EXPECT_EQ(Item("BoxWidth_EDT")->MaxValue, 121);
    // Typed values are held to the new limits.
    Edit("TopMargin_EDT", "100");
    EXPECT_EQ(Value("TopMargin_EDT"), "75");
    Edit("BoxHeight_EDT", "400");
    EXPECT_EQ(Value("BoxHeight_EDT"), "150");
    // Edits through the inspector mark the document unsaved.
    EXPECT_FALSE(w->IsSaved());
}

TEST_F(InspectorWindow, SymbologyChangeWritesTheSampleAndTheHints)
{
    auto* code = NewBarcode();
    ASSERT_NE(code, nullptr);
    // Every row of the symbology table is tried in turn.
    for (const designer::TSymbologyRow& row : designer::SymbologyRows()) {
        const std::string name = row.Caption.toStdString();
        // From a value that no sample has, so that the replacement shows.
        Edit("BarcodeType_CMB", "Code128");
        Edit("BarcodeText_EDT", "SOMETHING42");
        // The saved flag is set just before the change, so the check after it shows that the
        // symbology change alone marks the document.
        w->SetSaved(true);
        Edit("BarcodeType_CMB", row.Caption);
        EXPECT_EQ(barcode::TvnBarcodeSymbology(El(code).symbology), row.Symbology) << name;
        // The symbol may complete the sample (a check digit); the item shows what it kept.
        EXPECT_TRUE(El(code).value.startsWith(row.Sample)) << name;
        EXPECT_EQ(Value("BarcodeText_EDT"), El(code).value) << name;
        // The text item's maximum length and its description come from the symbology row.
        EXPECT_EQ(Item("BarcodeText_EDT")->MaxLength, row.MaxLength) << name;
        EXPECT_EQ(Item("BarcodeText_EDT")->Description, row.Description) << name;
        // The element-list row shows the short symbology name in brackets, followed by the value.
        EXPECT_EQ(ListValues().value(0),
                  QStringLiteral("[%1] %2").arg(designer::ShortSymbologyName(row.Symbology),
                                                El(code).value))
            << name;
        EXPECT_FALSE(w->IsSaved()) << name;
    }
    // After the loop, EAN8 serves as a concrete case: its seven-digit sample gains one digit, so
    // the stored value is 8 characters long, equal to the item's maximum length.
    Edit("BarcodeType_CMB", "EAN8");
    EXPECT_EQ(El(code).value, "12345670") << "the sample 1234567 with its check digit";
    EXPECT_EQ(Item("BarcodeText_EDT")->MaxLength, 8);
}

TEST_F(InspectorWindow, TypedValuesAreCheckedAgainstTheShownSymbology)
{
    auto* code = NewBarcode();
    ASSERT_NE(code, nullptr);
    // Each row gives the symbology, the typed text, whether it is accepted and, if refused, the
    // expected message content and details.
    const struct {
        const char* what;
        QString type;
        QString typed;
        bool accepted;
        QString content;
        QString details;
    } rows[] = {
        {"EAN13 twelve digits", "EAN13", "590123412345", true, {}, {}},
        {"EAN13 eleven digits",
         "EAN13",
         "59012341234",
         false,
         "تعداد ارقام بارکد باید 12 یا 13 عدد باشد",
         {}},
        {"EAN13 with a letter", "EAN13", "59012341234X", false, "مقدار بارکد معتبر نیست.",
         "کاراکترهای مجاز عبارتنداز :  [0-9] "},
        {"Code39 lower case", "Code39", "abc", false, "مقدار بارکد معتبر نیست.",
         "کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {$ / + %}"},
        {"Code93 hyphen", "Code93", "AB-12", true, {}, {}},
        {"Code128 empty", "Code128", "", false, "لطفا مقدار بارکد را مشخص نمایید.", {}},
        {"ITF fifteen digits",
         "ITF",
         "123456789012345",
         false,
         "تعداد ارقام بارکد باید 14 عدد باشد",
         {}},
        {"QR Code colon", "QR Code", "http://x", false, "مقدار بارکد معتبر نیست.",
         "کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {$ / + - * . %}"},
    };
    // For each row the type is chosen first and the previous value kept. Messages are cleared so
    // that only the typing's own message is counted.
    for (const auto& r : rows) {
        Edit("BarcodeType_CMB", r.type);
        const QString before = El(code).value;
        messages.Clear();
        Edit("BarcodeText_EDT", r.typed);
        if (r.accepted) {
            EXPECT_TRUE(messages.tasks().empty()) << r.what;
            // startsWith is used because an accepted value may be completed, for example twelve
            // EAN13 digits gaining a thirteenth.
            EXPECT_TRUE(El(code).value.startsWith(r.typed)) << r.what;
        } else {
            // A refused value gives exactly one error message, with a fixed title and instruction.
            ASSERT_EQ(messages.tasks().size(), 1u) << r.what;
            const TaskMessage& m = messages.tasks()[0];
            EXPECT_EQ(m.instruction, "اعتبارسنجی") << r.what;
            EXPECT_EQ(m.content, r.content) << r.what;
            EXPECT_EQ(m.details, r.details) << r.what;
            EXPECT_EQ(m.kind, MessageKind::Error) << r.what;
            EXPECT_EQ(m.title, "گروه نرم افزاری وانتو") << r.what;
            EXPECT_EQ(El(code).value, before) << r.what << ": the element keeps its value";
        }
        // Either way the item shows what the symbol holds.
        EXPECT_EQ(Value("BarcodeText_EDT"), El(code).value) << r.what;
        EXPECT_TRUE(ListValues().value(0).endsWith(El(code).value)) << r.what;
    }
}

TEST_F(InspectorWindow, TextItemsChangeTheSelectedText)
{
    auto* text = NewText();
    ASSERT_NE(text, nullptr);
    // A caption edit writes to the text element and to its element-list row.
    Edit("Text_Caption_EDT", "سلام");
    EXPECT_EQ(El(text).text, "سلام");
    EXPECT_EQ(ListValues(), QStringList({"سلام"}));
    Edit("Text_Caption_EDT", "");
    // An empty caption makes the list show a bracketed placeholder instead of an empty row.
    EXPECT_EQ(ListValues(), QStringList({"[متن]"}));

    // Check items take "1" for on and "0" for off.
    Edit("Text_Border_CHK", "1");
    EXPECT_EQ(El(text).border, true);
    Edit("Text_Border_CHK", "0");
    EXPECT_EQ(El(text).border, false);
    Edit("Text_Tranparency_CHK", "1");
    EXPECT_TRUE(El(text).transparent);
    Edit("Text_Lock_CHK", "1");
    EXPECT_EQ(int(El(text).locked), 1);
    Edit("Text_Lock_CHK", "0");
    EXPECT_EQ(int(El(text).locked), 0);

    const struct {
        QString typed;
        QColor color;
    } colors[] = {{"clRed", Qt::red}, {"$00FF0000", Qt::blue}, {"#00ff00", Qt::green}};
    for (const auto& c : colors) {
        Edit("Text_Color_EDT", c.typed);
        EXPECT_EQ(document::ToQColor(El(text).backColor), c.color) << c.typed.toStdString();
    }
    // Empty or unknown colour texts leave the colour.
    Edit("Text_Color_EDT", "");
    Edit("Text_Color_EDT", "no colour");
    EXPECT_EQ(document::ToQColor(El(text).backColor), QColor(Qt::green));
}

TEST_F(InspectorWindow, AlignmentButtonsMapToTheTextsAlignment)
{
    auto* text = NewText();
    ASSERT_NE(text, nullptr);
    auto* in = w->SettingList_NXI();
    // Alignments as documents store them: 0 left, 1 right, 2 centre; 0 top, 1 bottom, 2 middle.
    const int h[3] = {1, 2, 0};
    const int v[3] = {0, 2, 1};
    for (int button = 0; button < 3; ++button) {
        w->SetSaved(true);
        // ClickToolButton acts as the user's press. It changes the element, shows the button's
        // index and marks the document unsaved.
        in->ClickToolButton(Item("Text_Alignment_BTN"), button);
        EXPECT_EQ(El(text).hAlignment, h[button]) << button;
        EXPECT_EQ(Value("Text_Alignment_BTN"), QString::number(button)) << button;
        in->ClickToolButton(Item("Text_VertAlignment_BTN"), button);
        EXPECT_EQ(El(text).vAlignment, v[button]) << button;
        EXPECT_EQ(Value("Text_VertAlignment_BTN"), QString::number(button)) << button;
        EXPECT_FALSE(w->IsSaved()) << button;
    }
    // When the designer sets the buttons itself, the text's alignment is not touched.
    in->SetValue(Item("Text_Alignment_BTN"), "1");
    // The loop ended on button 2, which stored 0. Had SetValue with "1" reached the element, it
    // would now hold 2.
    EXPECT_EQ(El(text).hAlignment, 0);
}

TEST_F(InspectorWindow, LockAndCaptionItemsOfEachKind)
{
    auto* code = NewBarcode();
    Edit("Barcode_Lock_CHK", "1");
    // Locking a barcode sets the element's tag to 1.
    EXPECT_EQ(designer::ElementTag(code), 1);
    Edit("Barcode_ShowText_CKH", "0");
    EXPECT_FALSE(El(code).showText);
    Edit("Barcode_ShowText_CKH", "1");
    EXPECT_TRUE(El(code).showText);
    auto* picture = NewPicture();
    ASSERT_NE(picture, nullptr);
    Edit("Image_Lock_CHK", "1");
    EXPECT_EQ(int(El(picture).locked), 1);
    EXPECT_EQ(designer::ElementTag(code), 1) << "only the selected element";
}

TEST_F(InspectorWindow, EditTimeItemsApplyWhileTheUserIsStillEditing)
{
    auto* text = NewText();
    // SettingList_NXIEdit handles an edit still in progress. The caption applies at once, while
    // the colour does not.
    w->SettingList_NXIEdit(Item("Text_Caption_EDT"), "در حال ویرایش");
    EXPECT_EQ(El(text).text, "در حال ویرایش");
    // Items outside the list wait for the change itself.
    w->SettingList_NXIEdit(Item("Text_Color_EDT"), "clRed");
    EXPECT_NE(document::ToQColor(El(text).backColor), QColor(Qt::red));
}

TEST_F(InspectorWindow, ChangesWithoutASelectionStillMarkTheDocument)
{
    w->SetSaved(true);
    // With no element selected, the title and print-count items write attributes of the active
    // set's node and still mark the document unsaved.
    Edit("LabelTitle_EDT", "قفسه ۱");
    EXPECT_FALSE(w->IsSaved());
    ASSERT_TRUE(ActiveSetNode());
    EXPECT_EQ(QString::fromUtf8(ActiveSetNode().attribute("Title").value()), "قفسه ۱");
    Edit("LabelPrintCount_EDT", "12");
    EXPECT_EQ(QString::fromUtf8(ActiveSetNode().attribute("Count").value()), "12");
}

TEST_F(InspectorWindow, FillingTheInspectorChangesNoElement)
{
    auto* code = NewBarcode();
    Edit("BarcodeType_CMB", "EAN8");
    Edit("BarcodeText_EDT", "7654321");
    const QString value = El(code).value;
    // EditElement changes the elements directly, bypassing the inspector. ShowSelection then fills
    // the inspector from them, and the checks show that filling writes nothing back.
    EditElement(code, [](document::LabelElement& e) {
        e.angle = 180;
        e.locked = true;
    });
    auto* text = NewText();
    EditElement(text, [](document::LabelElement& e) {
        e.angle = 90;
        e.border = true;
        e.transparent = true;
        e.hAlignment = 1; // right
        e.vAlignment = 1; // bottom
        // 12 points at zoom 2.
        e.font.font = QFont(QStringLiteral("Tahoma"), 12);
        e.font.font.setBold(true);
    });

    w->ShowSelection(code);
    EXPECT_EQ(El(code).value, value) << "the type list's write is not a change of symbology";
    EXPECT_EQ(Value("BarcodeType_CMB"), "EAN8");
    EXPECT_EQ(Value("BarcodeText_EDT"), value);
    EXPECT_EQ(Value("BarcodeAngel_CMB"), "180");
    EXPECT_EQ(Value("Barcode_Lock_CHK"), "1");
    EXPECT_EQ(Item("BarcodeText_EDT")->MaxLength, 8);
    // Position and width are shown in millimetres, converted from pixels at the window's zoom by
    // the same DisplayedMM_H the test calls.
    EXPECT_EQ(Value("Barcode_Left_EDT"),
              QString::number(designer::DisplayedMM_H(code->x(), w->Zoom())));
    EXPECT_EQ(Value("Barcode_Width_EDT"),
              QString::number(designer::DisplayedMM_H(code->width(), w->Zoom())));

    w->ShowSelection(text);
    EXPECT_EQ(El(text).angle, 90);
    EXPECT_EQ(Value("Text_Angel_CMB"), "90");
    EXPECT_EQ(Value("Text_Border_CHK"), "1");
    EXPECT_EQ(Value("Text_Tranparency_CHK"), "1");
    // A stored hAlignment of 1 shows as button 0, and a vAlignment of 1 as button 2: the reverse
    // of the mapping in the alignment test.
    EXPECT_EQ(Value("Text_Alignment_BTN"), "0");
    EXPECT_EQ(Value("Text_VertAlignment_BTN"), "2");
    // The font item shows the family, the point size and the bold style in brackets.
    EXPECT_EQ(Value("Text_Font_EDT"), "Tahoma,12,[Bold]");
    // The new text's back colour shows as clWhite. After it is set to red, the item shows clRed.
    EXPECT_EQ(Value("Text_Color_EDT"), "clWhite");
    EditElement(text,
                [](document::LabelElement& e) { e.backColor = document::FromQColor(Qt::red); });
    w->ShowSelection(text);
    EXPECT_EQ(Value("Text_Color_EDT"), "clRed");
    EXPECT_EQ(document::ToQColor(El(text).backColor), QColor(Qt::red));
    EXPECT_EQ(Item("Text_Font_EDT")->font(1).family(), "Tahoma");
    EXPECT_TRUE(Item("Text_Font_EDT")->font(1).bold());

    // A symbology the list does not offer leaves the list where it was.
    EditElement(code, [](document::LabelElement& e) { e.symbology = barcode::bcCode11; });
    w->ShowSelection(code);
    EXPECT_EQ(Value("BarcodeType_CMB"), "EAN8");
    EXPECT_EQ(barcode::TvnBarcodeSymbology(El(code).symbology), barcode::bcCode11);

    auto* picture = NewPicture();
    w->ShowSelection(picture);
    // The picture's change-button item holds the picture's source path.
    EXPECT_EQ(Value("ImageChange_BTN"), El(picture).src);
    EXPECT_FALSE(El(picture).src.isEmpty());
}

TEST(FontDisplayText, NameSizeAndStyles)
{
    // FontDisplayText joins the family, the point size and a bracketed, comma-separated list of
    // styles, always in the order Bold, Italic, Underline, StrikeOut. No styles gives empty
    // brackets.
    const struct {
        bool bold, italic, underline, strikeOut;
        const char* text;
    } rows[] = {
        {false, false, false, false, "Tahoma,12,[]"},
        {true, true, false, false, "Tahoma,12,[Bold,Italic]"},
        {false, false, true, true, "Tahoma,12,[Underline,StrikeOut]"},
        {true, true, true, true, "Tahoma,12,[Bold,Italic,Underline,StrikeOut]"},
    };
    for (const auto& r : rows) {
        QFont f(QStringLiteral("Tahoma"), 12);
        f.setBold(r.bold);
        f.setItalic(r.italic);
        f.setUnderline(r.underline);
        f.setStrikeOut(r.strikeOut);
        EXPECT_EQ(designer::TInspectorBinder::FontDisplayText(f), QLatin1String(r.text)) << r.text;
    }
}

TEST_F(InspectorWindow, ElementListNumbersPicturesAndSelectsByRow)
{
    auto* first = NewPicture();
    auto* text = NewText();
    auto* second = NewPicture();
    ASSERT_TRUE(first && text && second);
    // Pictures are numbered among pictures only, so the text between them does not count toward
    // the numbering.
    EXPECT_EQ(ListValues(), QStringList({"تصویر 1", "متن", "تصویر 2"}));
    // The selected element's row is selected.
    ASSERT_EQ(w->Object_LV()->selectedItems().size(), 1);
    // The last element added, the second picture, is current, so its row at index 2 is the only
    // selected row.
    EXPECT_EQ(w->Object_LV()->indexOfTopLevelItem(w->Object_LV()->selectedItems()[0]), 2);
    // A click on a row (it becomes the current and only selected row) selects its element.
    w->Object_LV()->setCurrentItem(w->Object_LV()->topLevelItem(0));
    EXPECT_EQ(w->CurrentControl(), first);
    // Selecting a row also switches which category the inspector shows: Image for a picture, Text
    // for a text.
    EXPECT_TRUE(Item("Image")->Visible());
    w->Object_LV()->setCurrentItem(w->Object_LV()->topLevelItem(1));
    EXPECT_EQ(w->CurrentControl(), text);
    EXPECT_TRUE(Item("Text")->Visible());
    EXPECT_FALSE(Item("Image")->Visible());
}

TEST_F(InspectorWindow, PickFromTheAngleListTurnsTheElementAtOnce)
{
    auto* code = NewBarcode();
    ASSERT_NE(code, nullptr);
    // The size 200 by 80 makes a quarter turn show as swapped sides.
    code->resize(200, 80);
    auto* in = w->SettingList_NXI();
    TInspectorItem* angle = Item("BarcodeAngel_CMB");
    // Becoming the current item opens its editor.
    in->setCurrentItem(angle, 1);
    auto* combo = in->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // setCurrentIndex does not emit activated, the signal Qt keeps for a user's pick, so the test
    // emits it by hand.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(angle->Value(), "90");
    EXPECT_EQ(El(code).angle, 90);
    // Turning by 90 degrees swaps width and height, so 200 by 80 becomes 80 by 200.
    EXPECT_EQ(code->size(), QSize(80, 200));
}

TEST_F(InspectorWindow, DescriptionStripOnlyForItemsWithADescription)
{
    // The paper-size item has a description, so the strip shows it. The title item has none, so
    // the strip hides.
    w->SettingList_NXI()->setCurrentItem(Item("PaperSize_CMB"));
    EXPECT_FALSE(Get<QFrame>("Description_PNL")->isHidden());
    EXPECT_EQ(Get<QLabel>("Description_LBL")->text(), "این گزینه نوع کاغذ را مشخص می کند.");
    w->SettingList_NXI()->setCurrentItem(Item("LabelTitle_EDT"));
    EXPECT_TRUE(Get<QFrame>("Description_PNL")->isHidden());
}

} // namespace
} // namespace vantu::app::testing
