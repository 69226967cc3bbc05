// The element commands: the element menu's items and marks, lock, font, transparency,
// border, alignment, rotation by quarter turns, stacking order, picture file, clipboard.
#include "mainwindow_fixture.h"

#include "render/LabelRenderer.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>

namespace vantu::app::testing {
namespace {

using designer::SurfaceElements;
using designer::TInspectorItem;

// Expected notice text, compared whole against the information message that both clipboard
// commands (the element one and the whole-label one) must show.
const QString kCopied = QStringLiteral(
    "انتقال به حافظه انجام شد، می توانید در برنامه های دیگر از Ctrl+V یا Paste استفاده نمایید.");

// Each test gets a freshly built main window from SetUp. The New* helpers add an element through
// the same handlers as the toolbar buttons and return the window's current control, which is the
// element later commands act on.
class Commands : public MainWindowTest {
protected:
    void SetUp() override { Build(); }

    TInspectorItem* Item(const char* name) const
    {
        // Looks an inspector row up by its object name, so tests read and edit the same items the
        // user sees; Value below reads that row's shown text directly.
        return w->SettingList_NXI()->Item(QLatin1String(name));
    }
    QString Value(const char* name) const { return Item(name)->Value(); }
    QAction* Action(const char* name) const
    {
        // A missing action records a failure that names it, rather than stopping the test at this
        // point.
        auto* a = w->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QWidget* NewBarcode()
    {
        w->Barcode_BTNClick();
        return w->CurrentControl();
    }
    QWidget* NewText()
    {
        w->Text_BTNClick();
        return w->CurrentControl();
    }
    // Writes a 16×8 image filled with one colour into the temporary directory; the .png suffix
    // picks the format Qt saves in. Tests later tell which file an element shows by reading pixel
    // (0,0) back from the picture store.
    QString PictureFile(const char* name, const QColor& color)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QImage image(16, 8, QImage::Format_ARGB32);
        image.fill(color);
        image.save(path);
        return path;
    }
    QWidget* NewPicture()
    {
        // The file name must be queued before the click, because the image handler asks the dialog
        // stub for a file while it runs.
        dialogs.QueueFileName(PictureFile("first.png", Qt::red));
        w->Image_BTNClick();
        return w->CurrentControl();
    }
    // The items of the element menu that show after its pop-up handler ran.
    QStringList Shown()
    {
        // Visibility is decided by the pop-up handler, so it runs first. Only visible actions are
        // collected, in menu order, so the comparisons check order as well as membership.
        w->DesignerOperation_PMPopup();
        QStringList names;
        for (QAction* a : Get<QMenu>("DesignerOperation_PM")->actions()) {
            if (a->isVisible())
                names << a->objectName();
        }
        return names;
    }

    // Holds the picture files; it and everything in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(Commands, MenuItemsInOrderWithTheirCaptions)
{
    const struct {
        const char* name;
        QString caption;
    } rows[] = {
        {"Lock_PMI", "عدم تغییر مکان"},       {"Font_PMI", "قلم"},
        {"Transparent_PMI", "پس زمینه شفاف"}, {"Rotate_PMI", "زاویه"},
        {"Border_PMI", "نمایش حاشیه"},        {"HAlignment_PMI", "چینش عمودی"},
        {"VAlignment_PMI", "چینش افقی"},      {"BringToFront_PMI", "فرستادن به جلو"},
        {"SendToBack_PMI", "فرستادن به پشت"}, {"ClipboardWMF_PMI", "Clipboard (WMF) انتقال به"},
        {"ChangeImage_PMI", "تغییر تصویر"},   {"FitBarcode_PMI", "بزرگ کردن کادر به اندازه بارکد"},
    };
    // Top-level items only; the angle and alignment sub-items are found by name below, wherever
    // they sit.
    const QList<QAction*> actions = Get<QMenu>("DesignerOperation_PM")->actions();
    // Stops the test before indexing if the counts differ, so the loop never reads past the end of
    // actions.
    ASSERT_EQ(actions.size(), qsizetype(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(actions[qsizetype(i)]->objectName(), QLatin1String(rows[i].name)) << i;
        EXPECT_EQ(actions[qsizetype(i)]->text(), rows[i].caption) << rows[i].name;
    }
    const struct {
        const char* name;
        QString caption;
        int tag;
    } angles[] = {{"Rotate0_PMI", "0", 0},
                  {"Rotate90_PMI", "90", 90},
                  {"Rotate180_PMI", "180", 180},
                  {"Rotate270_PMI", "270", 270}};
    for (const auto& a : angles) {
        EXPECT_EQ(Action(a.name)->text(), a.caption);
        // Each angle item carries its angle in degrees as a "Tag" property, the same number as its
        // caption.
        EXPECT_EQ(Action(a.name)->property("Tag").toInt(), a.tag);
    }
    EXPECT_EQ(Action("Left_PMI")->text(), "چپ چین");
    EXPECT_EQ(Action("HCenter_PMI")->text(), "وسط چین");
    EXPECT_EQ(Action("Right_PMI")->text(), "راست چین");
    EXPECT_EQ(Action("Top_PMI")->text(), "بالا");
    EXPECT_EQ(Action("VCenter_PMI")->text(), "وسط");
    EXPECT_EQ(Action("Bottom_PMI")->text(), "پایین");
}

TEST_F(Commands, ItemsShownForEachKindAndCount)
{
    // Stacking items need at least two elements: they are absent for the lone barcode and present
    // from the text onward.
    auto* code = NewBarcode();
    // The new barcode's box is too small for its symbol at zoom 1: the widening is offered.
    EXPECT_EQ(Shown(), QStringList({"Lock_PMI", "Font_PMI", "Rotate_PMI", "ClipboardWMF_PMI",
                                    "FitBarcode_PMI"}))
        << "one element: no stacking items";
    auto* text = NewText();
    EXPECT_EQ(Shown(), QStringList({"Lock_PMI", "Font_PMI", "Transparent_PMI", "Rotate_PMI",
                                    "Border_PMI", "HAlignment_PMI", "VAlignment_PMI",
                                    "BringToFront_PMI", "SendToBack_PMI"}));
    auto* picture = NewPicture();
    ASSERT_NE(picture, nullptr);
    // A picture offers no font, rotation, transparency or border items, only locking, stacking and
    // changing its image.
    EXPECT_EQ(Shown(),
              QStringList({"Lock_PMI", "BringToFront_PMI", "SendToBack_PMI", "ChangeImage_PMI"}));
    // Back on the barcode with three elements: its own items plus stacking, in menu order.
    w->ShowSelection(code);
    EXPECT_EQ(Shown(), QStringList({"Lock_PMI", "Font_PMI", "Rotate_PMI", "BringToFront_PMI",
                                    "SendToBack_PMI", "ClipboardWMF_PMI", "FitBarcode_PMI"}));
    (void)text;
}

TEST_F(Commands, MarksFollowTheSelectedText)
{
    auto* text = NewText();
    EditElement(text, [](document::LabelElement& e) {
        e.border = true;
        e.transparent = true;
        e.angle = 270;
        e.locked = true;
    });
    // Alignments as documents store them: 0 left, 1 right, 2 centre; 0 top, 1 bottom, 2 middle.
    const struct {
        int h;
        int v;
        const char* hItem;
        const char* vItem;
    } rows[] = {{0, 0, "Left_PMI", "Top_PMI"},
                {1, 1, "Right_PMI", "Bottom_PMI"},
                {2, 2, "HCenter_PMI", "VCenter_PMI"}};
    // Marks are set when the menu pops up, so each row edits both alignments and reruns the
    // handler; exactly one item of each group must then be checked.
    for (const auto& r : rows) {
        EditElement(text, [&](document::LabelElement& e) {
            e.hAlignment = r.h;
            e.vAlignment = r.v;
        });
        w->DesignerOperation_PMPopup();
        for (const char* name : {"Left_PMI", "HCenter_PMI", "Right_PMI"})
            EXPECT_EQ(Action(name)->isChecked(), QLatin1String(name) == QLatin1String(r.hItem))
                << r.hItem << " / " << name;
        for (const char* name : {"Top_PMI", "VCenter_PMI", "Bottom_PMI"})
            EXPECT_EQ(Action(name)->isChecked(), QLatin1String(name) == QLatin1String(r.vItem))
                << r.vItem << " / " << name;
    }
    EXPECT_TRUE(Action("Border_PMI")->isChecked());
    EXPECT_TRUE(Action("Transparent_PMI")->isChecked());
    EXPECT_TRUE(Action("Rotate270_PMI")->isChecked());
    EXPECT_FALSE(Action("Rotate0_PMI")->isChecked());
    EXPECT_TRUE(Action("Lock_PMI")->isChecked());

    // A new, unlocked barcode at 90 degrees shows that the marks are recomputed from whichever
    // element is current, not carried over from the text.
    auto* code = NewBarcode();
    EditElement(code, [](document::LabelElement& e) { e.angle = 90; });
    w->DesignerOperation_PMPopup();
    EXPECT_TRUE(Action("Rotate90_PMI")->isChecked());
    EXPECT_FALSE(Action("Lock_PMI")->isChecked());
}

TEST_F(Commands, LockTicksTheInspectorItemOfTheKind)
{
    const struct {
        const char* kind;
        const char* item;
    } rows[] = {
        {"barcode", "Barcode_Lock_CHK"}, {"text", "Text_Lock_CHK"}, {"picture", "Image_Lock_CHK"}};
    for (const auto& r : rows) {
        // The first letter of the kind picks which helper makes the element.
        QWidget* e = r.kind[0] == 'b'   ? static_cast<QWidget*>(NewBarcode())
                     : r.kind[0] == 't' ? static_cast<QWidget*>(NewText())
                                        : static_cast<QWidget*>(NewPicture());
        ASSERT_NE(e, nullptr) << r.kind;
        w->DesignerOperation_PMPopup();
        // Marking the document saved first lets the following check attribute the unsaved state to
        // Lock alone.
        w->SetSaved(true);
        w->Lock_PMIClick();
        // The element's tag stores the lock: 1 after the first click, 0 after the second, mirrored
        // as "1"/"0" in the kind's inspector checkbox.
        EXPECT_EQ(designer::ElementTag(e), 1) << r.kind;
        EXPECT_EQ(Value(r.item), "1") << r.kind;
        EXPECT_TRUE(Action("Lock_PMI")->isChecked()) << r.kind;
        EXPECT_FALSE(w->IsSaved()) << r.kind;
        w->Lock_PMIClick();
        EXPECT_EQ(designer::ElementTag(e), 0) << r.kind;
        EXPECT_EQ(Value(r.item), "0") << r.kind;
    }
}

// Triggering an action runs its command; the second pop-up refreshes the check mark so the second
// trigger turns the border back off.
TEST_F(Commands, MenuItemTriggersItsCommand)
{
    auto* text = NewText();
    w->DesignerOperation_PMPopup();
    Action("Border_PMI")->trigger();
    EXPECT_EQ(El(text).border, true);
    EXPECT_TRUE(Action("Border_PMI")->isChecked());
    w->DesignerOperation_PMPopup();
    Action("Border_PMI")->trigger();
    EXPECT_EQ(El(text).border, false);
    EXPECT_FALSE(Action("Border_PMI")->isChecked());
    // Triggered with no pop-up in between, the rotate item still sets the angle.
    Action("Rotate90_PMI")->trigger();
    EXPECT_EQ(El(text).angle, 90);
}

TEST_F(Commands, TransparencyAndBorderTickTheirItems)
{
    auto* text = NewText();
    w->DesignerOperation_PMPopup();
    w->Transparent_PMIClick();
    EXPECT_TRUE(El(text).transparent);
    EXPECT_EQ(Value("Text_Tranparency_CHK"), "1");
    w->Transparent_PMIClick();
    EXPECT_FALSE(El(text).transparent);
    EXPECT_EQ(Value("Text_Tranparency_CHK"), "0");
    w->Border_PMIClick();
    EXPECT_EQ(El(text).border, true);
    EXPECT_EQ(Value("Text_Border_CHK"), "1");

    // Transparency on a barcode changes nothing, so the document stays saved.
    auto* code = NewBarcode();
    // Saved is set after the barcode is added, so only the transparency click could clear it.
    w->SetSaved(true);
    w->Transparent_PMIClick();
    EXPECT_TRUE(w->IsSaved());
    (void)code;
}

TEST_F(Commands, AlignmentCommandsSetTheTextAndTheButtons)
{
    auto* text = NewText();
    // Each row runs a command through a member-function pointer and checks the value shown on the
    // alignment button item, which numbers differently from the document: horizontally left 2,
    // centre 1, right 0; vertically top 0, middle 1, bottom 2.
    const struct {
        void (TBarcode_FRM::*command)();
        const char* what;
        const char* item;
        QString button;
    } rows[] = {
        {&TBarcode_FRM::Left_PMIClick, "left", "Text_Alignment_BTN", "2"},
        {&TBarcode_FRM::HCenter_PMIClick, "centre", "Text_Alignment_BTN", "1"},
        {&TBarcode_FRM::Right_PMIClick, "right", "Text_Alignment_BTN", "0"},
        {&TBarcode_FRM::Top_PMIClick, "top", "Text_VertAlignment_BTN", "0"},
        {&TBarcode_FRM::VCenter_PMIClick, "middle", "Text_VertAlignment_BTN", "1"},
        {&TBarcode_FRM::Bottom_PMIClick, "bottom", "Text_VertAlignment_BTN", "2"},
    };
    for (const auto& r : rows) {
        w->SetSaved(true);
        (w.get()->*r.command)();
        EXPECT_EQ(Value(r.item), r.button) << r.what;
        EXPECT_FALSE(w->IsSaved()) << r.what;
    }
    // The last rows run were Right and Bottom, which the document stores as 1 and 1.
    EXPECT_EQ(El(text).hAlignment, 1);
    EXPECT_EQ(El(text).vAlignment, 1);
    // Left stores 0 and VCenter stores 2, the document's codes rather than the button's.
    w->Left_PMIClick();
    EXPECT_EQ(El(text).hAlignment, 0);
    w->VCenter_PMIClick();
    EXPECT_EQ(El(text).vAlignment, 2);
}

TEST_F(Commands, QuarterTurnsSwapWidthAndHeight)
{
    auto* code = NewBarcode();
    code->setGeometry(5, 5, 200, 80);
    const struct {
        int angle;
        QSize size;
    } steps[] = {
        {90, {80, 200}}, {270, {80, 200}}, {180, {200, 80}}, {0, {200, 80}}, {270, {80, 200}}};
    const char* items[] = {"Rotate0_PMI", "Rotate90_PMI", "Rotate180_PMI", "Rotate270_PMI"};
    for (const auto& s : steps) {
        // The handler is shared by all four angle items and is passed the item clicked; angle/90
        // picks it, for example 270/90 = 3 gives Rotate270_PMI.
        w->Rotate0_PMIClick(Action(items[s.angle / 90]));
        EXPECT_EQ(El(code).angle, s.angle);
        EXPECT_EQ(code->size(), s.size) << s.angle;
        EXPECT_EQ(Value("BarcodeAngel_CMB"), QString::number(s.angle));
        EXPECT_EQ(code->pos(), QPoint(5, 5)) << "turned in place";
    }

    // The inspector's angle list turns the same way.
    auto* text = NewText();
    text->setGeometry(10, 10, 120, 40);
    EditElement(text, [](document::LabelElement& e) { e.locked = true; });
    for (const auto& s : steps) {
        // Editing the inspector's angle list follows the same swapping rule as the menu, and
        // leaves the lock tag of a locked text at 1.
        w->SettingList_NXI()->UserEdit(Item("Text_Angel_CMB"), QString::number(s.angle));
        EXPECT_EQ(El(text).angle, s.angle);
        const bool upright = s.angle % 180 == 0;
        EXPECT_EQ(text->size(), upright ? QSize(120, 40) : QSize(40, 120)) << s.angle;
        EXPECT_EQ(designer::ElementTag(text), 1) << "still locked";
    }
    w->ShowSelection(code);
    w->SetSaved(true);
    // The barcode was left at 270, so 90 keeps the sideways 80×200 size; the angle change alone
    // still clears the saved flag.
    w->SettingList_NXI()->UserEdit(Item("BarcodeAngel_CMB"), "90");
    EXPECT_EQ(code->size(), QSize(80, 200));
    EXPECT_EQ(designer::ElementTag(code), 0) << "still movable";
    EXPECT_FALSE(w->IsSaved());
}

TEST_F(Commands, FontMenuLeavesTheBarsTheFontButtonColoursThem)
{
    auto* code = NewBarcode();
    // Kept to show that the menu's font command leaves the bar colour alone.
    const document::ColorValue bars = El(code).linesColor;
    QFont chosen(QStringLiteral("Tahoma"), 14);
    chosen.setItalic(true);
    dialogs.QueueFont({chosen, Qt::red});
    w->SetSaved(true);
    w->Font_PMIClick();
    EXPECT_EQ(El(code).font.font.family(), "Tahoma");
    EXPECT_EQ(El(code).font.pointSize(), 14);
    EXPECT_TRUE(El(code).font.font.italic());
    EXPECT_EQ(document::ToQColor(El(code).font.color), QColor(Qt::red));
    EXPECT_EQ(El(code).linesColor, bars);
    // The inspector shows family, point size and style, as in "Tahoma,14,[Italic]".
    EXPECT_EQ(Value("Barcode_Font_EDT"), "Tahoma,14,[Italic]");
    EXPECT_FALSE(w->IsSaved());
    ASSERT_EQ(dialogs.fontCalls().size(), 1u);
    // The font dialog stub records the font it was opened with, so this checks what the command
    // starts the dialog at.
    EXPECT_EQ(dialogs.fontCalls()[0].font.family(), "Vantu")
        << "the dialog starts at the caption font";

    dialogs.QueueFont({chosen, Qt::blue});
    // The inspector's font button, unlike the menu, applies the chosen colour to the bars as well
    // as the caption.
    w->SettingList_NXI()->ClickButton(Item("Barcode_Font_EDT"));
    EXPECT_EQ(document::ToQColor(El(code).linesColor), QColor(Qt::blue));
    EXPECT_EQ(document::ToQColor(El(code).font.color), QColor(Qt::blue));

    auto* text = NewText();
    dialogs.QueueFont({chosen, Qt::darkGreen});
    w->SettingList_NXI()->ClickButton(Item("Text_Font_EDT"));
    EXPECT_EQ(El(text).font.font.family(), "Tahoma");
    EXPECT_EQ(document::ToQColor(El(text).font.color), QColor(Qt::darkGreen));
    EXPECT_EQ(document::ToQColor(El(text).borderColor), QColor(Qt::darkGreen))
        << "the font button also colours the border";
    EXPECT_EQ(Value("Text_Font_EDT"), "Tahoma,14,[Italic]");
    // The item's second column is drawn in the chosen colour.
    EXPECT_EQ(Item("Text_Font_EDT")->foreground(1).color(), QColor(Qt::darkGreen));
}

TEST_F(Commands, CancelledFontDialogChangesNothing)
{
    auto* text = NewText();
    const QFont before = El(text).font.font;
    const QString shown = Value("Text_Font_EDT");
    w->SetSaved(true);
    // Both paths are cancelled in turn: the menu command and the inspector button each get their
    // own queued cancel.
    dialogs.QueueFontCancel();
    w->Font_PMIClick();
    dialogs.QueueFontCancel();
    w->Text_Font_EDTButtonClick();
    EXPECT_EQ(El(text).font.font, before);
    EXPECT_EQ(Value("Text_Font_EDT"), shown);
    EXPECT_TRUE(w->IsSaved());
}

TEST_F(Commands, StackingOrderMovesTheElementToEitherEnd)
{
    auto* code = NewBarcode();
    auto* text = NewText();
    auto* picture = NewPicture();
    ASSERT_NE(picture, nullptr);
    // Surface order starts as creation order; the front is the end of the list and the back is its
    // start.
    const auto order = [this] { return SurfaceElements(w->Designer_PNL()); };
    ASSERT_EQ(order(), (QList<QWidget*>{code, text, picture}));

    w->ShowSelection(code);
    w->SetSaved(true);
    w->BringToFront_PMIClick();
    EXPECT_EQ(order(), (QList<QWidget*>{text, picture, code}));
    EXPECT_FALSE(w->IsSaved());
    // The object list's third row is the element now at the front.
    EXPECT_EQ(w->Object_LV()->topLevelItem(2)->text(0), "بارکد") << "the list follows the order";

    w->ShowSelection(picture);
    w->SendToBack_PMIClick();
    EXPECT_EQ(order(), (QList<QWidget*>{picture, text, code}));
    w->ShowSelection(text);
    w->SendToBack_PMIClick();
    EXPECT_EQ(order(), (QList<QWidget*>{text, picture, code}));
}

TEST_F(Commands, ChangePictureFromTheMenuAndFromTheInspector)
{
    auto* picture = NewPicture();
    ASSERT_NE(picture, nullptr);
    const QString first = El(picture).src;
    const QString second = PictureFile("second.png", Qt::green);

    dialogs.QueueFileName(second);
    w->SetSaved(true);
    w->ChangeImage_PMIClick();
    // The element stores the absolute path of the chosen file, and the shared picture store serves
    // that file's pixels.
    EXPECT_EQ(El(picture).src, QFileInfo(second).absoluteFilePath());
    EXPECT_EQ(render::PictureStore::Shared().Picture(El(picture).src).pixelColor(0, 0),
              QColor(Qt::green));
    EXPECT_EQ(Value("ImageChange_BTN"), first) << "the menu leaves the path item as it was";
    EXPECT_FALSE(w->IsSaved());
    EXPECT_EQ(dialogs.fileCalls().back().request.title, "انتخاب تصویر");
    // Reselecting refreshes the inspector, which then shows the new path.
    w->ShowSelection(picture);
    EXPECT_EQ(Value("ImageChange_BTN"), El(picture).src);

    const QString third = PictureFile("third.png", Qt::blue);
    dialogs.QueueFileName(third);
    w->SettingList_NXI()->ClickButton(Item("ImageChange_BTN"));
    // The inspector's own button updates its row immediately, without a reselect.
    EXPECT_EQ(Value("ImageChange_BTN"), QFileInfo(third).absoluteFilePath()) << "at once";

    // Cancelled: nothing changes and the document stays saved.
    w->SetSaved(true);
    dialogs.QueueCancel();
    w->ImageChange_BTNButtonClick();
    EXPECT_EQ(El(picture).src, QFileInfo(third).absoluteFilePath());
    EXPECT_TRUE(w->IsSaved());

    // A file that is no picture: said so, and the element keeps its picture.
    const QString broken = dir.filePath("broken.png");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // Cleared so that exactly one message from the broken file can be counted.
    messages.Clear();
    dialogs.QueueFileName(broken);
    w->ChangeImage_PMIClick();
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Error);
    EXPECT_EQ(El(picture).src, QFileInfo(third).absoluteFilePath());
    // The store still gives blue, so the third picture is still the one shown.
    EXPECT_EQ(render::PictureStore::Shared().Picture(El(picture).src).pixelColor(0, 0),
              QColor(Qt::blue));

    // On another kind the command asks nothing and changes nothing.
    NewBarcode();
    // Counting file requests before the command proves it opened no file dialog on a barcode.
    const std::size_t asked = dialogs.fileCalls().size();
    w->SetSaved(true);
    w->ChangeImage_PMIClick();
    EXPECT_EQ(dialogs.fileCalls().size(), asked);
    EXPECT_TRUE(w->IsSaved());
}

TEST_F(Commands, BarcodeToTheClipboardWithItsNotice)
{
    auto* code = NewBarcode();
    QApplication::clipboard()->clear();
    w->ClipboardWMF_PMIClick();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard gets both an SVG form and a bitmap of the barcode.
    EXPECT_TRUE(data->hasFormat("image/svg+xml"));
    EXPECT_TRUE(data->hasImage());
    // Exactly one message, an information notice with no details.
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].instruction, "پیام");
    EXPECT_EQ(messages.tasks()[0].content, kCopied);
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Information);
    EXPECT_TRUE(messages.tasks()[0].details.isEmpty());

    // Nothing for a text.
    NewText();
    messages.Clear();
    QApplication::clipboard()->clear();
    w->ClipboardWMF_PMIClick();
    // On a text the command puts up no message.
    EXPECT_TRUE(messages.tasks().empty());
    (void)code;
}

TEST_F(Commands, LabelCopiedAtZoomOneHasTheSizeOfZoomTwo)
{
    NewText();
    // The panel's size at the zoom the window starts with, named for zoom two.
    const QSize atZoomTwo = w->Designer_PNL()->size();
    Get<QAction>("ZoomIn_PMI")->trigger();
    // After zooming in the window is at zoom 1 and the panel's size has changed.
    ASSERT_EQ(w->Zoom(), 1);
    ASSERT_NE(w->Designer_PNL()->size(), atZoomTwo);
    QApplication::clipboard()->clear();
    Get<QAction>("Clipboard_PMI")->trigger();
    const QImage copy = QApplication::clipboard()->image();
    // The whole-label copy is made at the starting size whatever the current zoom, and leaves the
    // zoom as it was.
    EXPECT_EQ(copy.size(), atZoomTwo);
    EXPECT_EQ(w->Zoom(), 1);
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].content, kCopied);
}

TEST_F(Commands, RightPressOnAnElementOpensItsMenuMarked)
{
    auto* first = NewText();
    auto* code = NewBarcode();
    EditElement(first, [](document::LabelElement& e) { e.locked = true; });
    // A press and a release at the same point two pixels inside the locked text, as a right click.
    Mouse(first, QEvent::MouseButtonPress, first->mapToGlobal(QPoint(2, 2)), Qt::RightButton);
    Mouse(first, QEvent::MouseButtonRelease, first->mapToGlobal(QPoint(2, 2)), Qt::RightButton);
    EXPECT_EQ(w->CurrentControl(), first) << "the press selected it";
    EXPECT_TRUE(Get<QMenu>("DesignerOperation_PM")->isVisible());
    // The menu is marked and filtered for the pressed element: a locked text, so Lock is checked,
    // Border shows and the barcode-only clipboard item is hidden.
    EXPECT_TRUE(Action("Lock_PMI")->isChecked());
    EXPECT_TRUE(Action("Border_PMI")->isVisible());
    EXPECT_FALSE(Action("ClipboardWMF_PMI")->isVisible());
    EXPECT_TRUE(Action("BringToFront_PMI")->isVisible());
    // Closed so the menu is not left open.
    Get<QMenu>("DesignerOperation_PM")->hide();
    (void)code;
}

TEST_F(Commands, ARedCrossSaysWhyAndTheBoxCanBeWidenedToFit)
{
    QWidget* code = NewBarcode();
    // A long value in the new box: too small at zoom 1, the zoom the user is at.
    SetItem(QStringLiteral("BarcodeText_EDT"), QStringLiteral("9771210107001"));
    EditElement(code, [](document::LabelElement& e) {
        e.symbology = 8;
        e.value = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    });
    // The zoom slider set to 1.
    Get<QSlider>("Zoom_TB")->setValue(1);
    // Grabbing paints the widget off screen, which is when the tooltip explaining the red cross is
    // set.
    code->grab(); // painted as the screen would
    EXPECT_TRUE(code->toolTip().startsWith(QStringLiteral("کادر بارکد کوچک است")))
        << code->toolTip().toStdString();
    // Besides the designer's own sentence, the tooltip carries the renderer's message.
    EXPECT_TRUE(code->toolTip().contains(QStringLiteral("Rectangle for painting is very small.")))
        << code->toolTip().toStdString();
    w->ShowSelection(code);
    // The trouble label repeats the tooltip on one line, each line break shown as " – ".
    EXPECT_EQ(Get<QLabel>("Trouble_LBL")->text(),
              code->toolTip().replace(u'\n', QStringLiteral(" – ")));

    const document::LabelElement before = El(code);
    w->DesignerOperation_PMPopup();
    QAction* fit = Action("FitBarcode_PMI");
    ASSERT_TRUE(fit->isVisible());
    fit->trigger();
    // Fitting widens the box and keeps its height.
    EXPECT_GT(El(code).width, before.width);
    EXPECT_EQ(El(code).height, before.height);
    code->grab();
    // Repainted after the fit, the cross's reason is gone from both tooltip and label, and the
    // next pop-up hides the fit item.
    EXPECT_TRUE(code->toolTip().isEmpty());
    EXPECT_TRUE(Get<QLabel>("Trouble_LBL")->text().isEmpty());
    w->DesignerOperation_PMPopup();
    EXPECT_FALSE(fit->isVisible());

    // One step of the history.
    w->Undo_PMIClick();
    // A single undo restores the earlier width in the model's last element of its last set.
    EXPECT_EQ(w->Model().sets.back().elements.back().width, before.width);
}

} // namespace
} // namespace vantu::app::testing
