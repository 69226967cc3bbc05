/*
 * Drives the import dialog TImports_FRM through its three steps against FakeHost, a TImportHost
 * with a real design surface that records the messages, balloon hints and file dialog calls the
 * dialog makes. The fixture lays out a label of six elements, builds the dialog and calls
 * FormShow, by which time the surface has been copied into the dialog. Tests then pick a workbook
 * from tests/import/fixtures, press Next, Prior and Finish through their handlers, and read the
 * mappings kept in ArrayofSetObject, NameOfTag and CountOfTag. Step 1 takes the file, step 2 the
 * sheet, count and title, and step 3 a column or fixed value for each text and barcode.
 */
#include "import/dialog/Imports_UNT.h"
#include "support/doubles/ScriptedImportDialog.h"

#include "barcode/control/vnBarcode.h"
#include "designer/DesignSurface.h"
#include "designer/ElementView.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vantu;
using namespace vantu::import::dialog;

namespace vantu::import::dialog {
// These PrintTo overloads sit in the dialog's namespace, so gtest finds them by argument-dependent
// lookup and prints TTag and TSetObject values in failure messages.
void PrintTo(const TTag& t, std::ostream* os)
{
    *os << "{" << int(t.ADataType) << ", \"" << t.AData.toStdString() << "\"}";
}
void PrintTo(const TSetObject& o, std::ostream* os)
{
    *os << "{" << o.AName.toStdString() << ", " << int(o.ADataType) << ", " << int(o.AObjectType)
        << ", \"" << o.AData.toStdString() << "\"}";
}
} // namespace vantu::import::dialog

namespace {

// VANTU_SOURCE_DIR is joined to the literal by string concatenation, so the path is rooted at the
// source tree whatever the working directory.
QString Fixture(const char* name)
{
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/import/fixtures/") + QString::fromUtf8(name);
}

// The first entry of every column box, padded with spaces as the column entries are.
const QString kNoColumnText = QStringLiteral(" انتخاب نشده ");

// A main window of its own: a surface with elements, a zoom, and recorded messages.
class FakeHost final : public TImportHost {
public:
    FakeHost()
    {
        // The copied panel must come out at this size (checked in
        // CopyIsMadeAtZoomOneAndTheWindowIsPutBack); the container is shown so that a test can see
        // it hidden during the copy and shown again after.
        surface.resize(204, 136);
        container.show();
    }

    designer::TDesignSurface surface;
    QWidget container;
    // Zoom and SetZoom share this field, so the dialog's switch to 1 for the copy and back is seen
    // here.
    int zoom = 2;
    std::vector<int> zoomsAtCopy;
    bool containerVisibleAtCopy = true;
    // What AskOpenFile returns; left empty it acts as a cancelled file dialog.
    QString openAnswer;
    int openCalls = 0;

    struct Message {
        QString instruction, content;
        TNoticeKind kind;
        QString details;
    };
    struct Balloon {
        QWidget* control;
        QRect area;
        TNoticeKind kind;
        QString title, text;
    };
    std::vector<Message> messages;
    std::vector<Balloon> balloons;

    void Add(designer::ElementKind kind, const QString& name, const QRect& bounds)
    {
        document::LabelElement value;
        // ElementKind::None is made a picture.
        value.kind = kind == designer::ElementKind::None ? document::ElementKind::Picture : kind;
        value.name = name;
        // Stored values at zoom 2 show these bounds at zoom 2.
        value.SetGeometry(bounds);
        // Parented to the surface, which owns the view; SurfaceElements finds the views in the
        // order they were made.
        new designer::TElementView(value, 2, &surface);
    }

    QWidget* DesignSurface() override { return &surface; }
    QWidget* DesignContainer() override { return &container; }
    int Zoom() const override { return zoom; }
    void SetZoom(int z) override { zoom = z; }
    void CopyDesignSurface(QWidget* target) override
    {
        // Zoom and container visibility are recorded at the moment of each copy for the copy test.
        zoomsAtCopy.push_back(zoom);
        containerVisibleAtCopy = container.isVisible();
        for (QWidget* original : designer::SurfaceElements(&surface)) {
            const designer::TElementView* view = designer::AsElement(original);
            document::LabelElement value = view->Element();
            // Shown at the zoom that stands: the stored values of what the surface shows.
            value.SetGeometry(original->geometry());
            (new designer::TElementView(value, 2, target))->show();
        }
    }
    QString AskOpenFile(QWidget*, const QString& filter) override
    {
        ++openCalls;
        // The filter the dialog passes is checked on every call: a description, then the pattern
        // list after the bar.
        EXPECT_EQ(filter, QStringLiteral("Spreadsheet Files (*.xls;*.xlsx;*.ods;*.csv)|"
                                         "*.xls;*.xlsx;*.ods;*.csv"));
        return openAnswer;
    }
    void ShowMessageDialog(const QString& instruction, const QString& content, TNoticeKind kind,
                           const QString& details) override
    {
        messages.push_back({instruction, content, kind, details});
    }
    void ShowBalloonHint(QWidget* control, const QRect& area, TNoticeKind kind,
                         const QString& title, const QString& text) override
    {
        balloons.push_back({control, area, kind, title, text});
    }
};

// A label of three texts, two barcodes and a picture, mixed in stacking order.
void AddMixedLabel(FakeHost& host)
{
    using designer::ElementKind;
    // Order on the surface: text, barcode, picture, text, barcode, text; the list leaves out the
    // picture and numbers texts and barcodes separately, so Label12 shows as the second text.
    host.Add(ElementKind::Text, QStringLiteral("Label11"), {5, 5, 40, 20});
    host.Add(ElementKind::Barcode, QStringLiteral("BarCode21"), {50, 5, 80, 40});
    host.Add(ElementKind::Picture, QStringLiteral("Image31"), {5, 60, 30, 30});
    host.Add(ElementKind::Text, QStringLiteral("Label12"), {40, 60, 40, 20});
    host.Add(ElementKind::Barcode, QStringLiteral("BarCode22"), {90, 60, 80, 40});
    host.Add(ElementKind::Text, QStringLiteral("Label13"), {5, 100, 60, 20});
}

class ImportDialogTest : public ::testing::Test {
protected:
    ImportDialogTest()
    {
        // Every test starts from this label and a dialog shown at step 1.
        AddMixedLabel(host);
        dialog = std::make_unique<TImports_FRM>(host);
        dialog->FormShow();
    }

    void Open(const char* fixture)
    {
        host.openAnswer = Fixture(fixture);
        // Goes through the browse handler, which asks host.AskOpenFile and reads the path it
        // returns.
        dialog->btnOpen_BTNClick();
    }

    // Step 2 on the first sheet of `fixture`.
    void ToStep2(const char* fixture)
    {
        Open(fixture);
        dialog->Next_BTNClick();
        // An ASSERT in a helper returns only from the helper, so the test goes on after a failure
        // here, which gtest still records.
        ASSERT_EQ(dialog->FStep, 2);
    }

    void ToStep3()
    {
        // The first sheet of products.xls has data, so step 2 is left with the default fixed count
        // and title.
        ToStep2("products.xls");
        dialog->Next_BTNClick();
        ASSERT_EQ(dialog->FStep, 3);
    }

    static QStringList Entries(const QComboBox* box)
    {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }

    QStringList Row(int row) const
    {
        const QTreeWidgetItem* item = dialog->Object_LV->topLevelItem(row);
        // Columns: element caption, value kind and the column shown.
        return {item->text(0), item->text(1), item->text(2)};
    }

    // Picks column entry `entry` in Variable_CMB for the selected row, as a user does.
    void ChooseColumn(const QString& entry)
    {
        dialog->Variable_RB->SetChecked(true);
        // findText needs the entry as shown, padding included; Variable_CMBExit commits the choice
        // as leaving the box does.
        dialog->Variable_CMB->SetItemIndex(dialog->Variable_CMB->findText(entry));
        dialog->Variable_CMBExit();
    }

    FakeHost host;
    std::unique_ptr<TImports_FRM> dialog;
};

TEST_F(ImportDialogTest, ElementListHasTextsAndBarcodesInSurfaceOrder)
{
    // Five rows: the six elements less the picture.
    ASSERT_EQ(dialog->Object_LV->topLevelItemCount(), 5);
    const QStringList rows[] = {
        {"متن 1", "ثابت", "ـــــ"},   {"بارکد 1", "ثابت", "ـــــ"}, {"متن 2", "ثابت", "ـــــ"},
        {"بارکد 2", "ثابت", "ـــــ"}, {"متن 3", "ثابت", "ـــــ"},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Row(i), rows[i]) << "row " << i;
    const std::vector<TSetObject> expected = {
        {"Label11", dtFix, otLabel, ""}, {"BarCode21", dtFix, otBarcode, ""},
        {"Label12", dtFix, otLabel, ""}, {"BarCode22", dtFix, otBarcode, ""},
        {"Label13", dtFix, otLabel, ""},
    };
    EXPECT_EQ(dialog->ArrayofSetObject, expected);
    // Title and count start fixed, with their default texts.
    EXPECT_EQ(dialog->NameOfTag, (TTag{dtFix, QStringLiteral("بدون نام")}));
    EXPECT_EQ(dialog->CountOfTag, (TTag{dtFix, QStringLiteral("1")}));
    EXPECT_EQ(dialog->SelectedRow(), 0);
    EXPECT_EQ(dialog->FStep, 1);
}

TEST_F(ImportDialogTest, CopyIsMadeAtZoomOneAndTheWindowIsPutBack)
{
    // One copy was made, at zoom 1 and with the container hidden; afterwards the zoom is back at 2
    // and the container shown.
    EXPECT_EQ(host.zoomsAtCopy, std::vector<int>{1});
    EXPECT_FALSE(host.containerVisibleAtCopy);
    EXPECT_EQ(host.zoom, 2);
    EXPECT_TRUE(host.container.isVisible());
    ASSERT_NE(dialog->Designer_PNL, nullptr);
    EXPECT_EQ(dialog->MianContainer_PNL->size(), host.surface.size());
    QStringList names;
    for (QWidget* e : designer::SurfaceElements(dialog->Designer_PNL))
        names << e->objectName();
    // The copy holds the picture too, in surface order.
    EXPECT_EQ(names,
              (QStringList{"Label11", "BarCode21", "Image31", "Label12", "BarCode22", "Label13"}));
}

TEST_F(ImportDialogTest, SelectingRowsAndClickingElementsMoveTheSelector)
{
    dialog->Object_LV->setCurrentItem(dialog->Object_LV->topLevelItem(3));
    ASSERT_TRUE(dialog->Selector->isVisibleTo(dialog->Designer_PNL));
    // BarCode22 at (90, 60, 80, 40) grown by one pixel on each side gives (89, 59, 82, 42).
    EXPECT_EQ(dialog->Selector->geometry(), QRect(89, 59, 82, 42));

    QWidget* label = dialog->CopiedElement(QStringLiteral("Label12"));
    ASSERT_NE(label, nullptr);
    // A press at (3, 3) lies inside Label12, the second text, so row 2 is selected and the
    // selector frames (40, 60, 40, 20) as (39, 59, 42, 22).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    EXPECT_EQ(dialog->SelectedRow(), 2);
    EXPECT_EQ(dialog->Selector->geometry(), QRect(39, 59, 42, 22));

    // A picture has no row: clicking it leaves the selection.
    QApplication::sendEvent(dialog->CopiedElement(QStringLiteral("Image31")), &press);
    EXPECT_EQ(dialog->SelectedRow(), 2);
}

TEST_F(ImportDialogTest, FileStepWantsAWorkbook)
{
    // Next with no file stays at step 1 and puts a warning balloon on the file field.
    dialog->Next_BTNClick();
    EXPECT_EQ(dialog->FStep, 1);
    ASSERT_EQ(host.balloons.size(), 1u);
    EXPECT_EQ(host.balloons[0].control, dialog->FileAddress_EDT);
    EXPECT_EQ(host.balloons[0].kind, TNoticeKind::Warning);
    EXPECT_EQ(host.balloons[0].title, QStringLiteral("اعتبار سنجي"));
    EXPECT_EQ(host.balloons[0].text, QStringLiteral("لطفا فایل اکسل را معرفی نمایید."));

    // Cancelling the file dialog changes nothing.
    dialog->btnOpen_BTNClick();
    // Only the call above reached the file dialog.
    EXPECT_EQ(host.openCalls, 1);
    EXPECT_TRUE(dialog->FileName.isEmpty());
    EXPECT_FALSE(dialog->ExcelSheet_TS->isVisibleTo(dialog.get()));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ImportDialogTest, UnreadableWorkbookIsReportedAndNotKept)
{
    QTemporaryDir dir;
    // A text file under an .xls name, which is not read as a workbook.
    const QString text = dir.filePath(QStringLiteral("not-a-workbook.xls"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Code,Title\n1,One\n");
    }
    host.openAnswer = text;
    dialog->btnOpen_BTNClick();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].instruction, QStringLiteral("پيغام"));
    EXPECT_EQ(host.messages[0].content,
              QStringLiteral("امکان خواندن اطلاعات از فايل انتخابي وجود ندارد"));
    EXPECT_EQ(host.messages[0].kind, TNoticeKind::Error);
    EXPECT_FALSE(host.messages[0].details.isEmpty());
    // FileName stays empty while the field keeps the path, so the failed file is not used by later
    // steps.
    EXPECT_TRUE(dialog->FileName.isEmpty());
    EXPECT_EQ(dialog->FileAddress_EDT->Text(), text);
    EXPECT_FALSE(dialog->ExcelSheet_TS->isVisibleTo(dialog.get()));
}

// A path typed or pasted into the field is read as the browse button reads a chosen one.
TEST_F(ImportDialogTest, TypedPathIsReadOnEnterOrWhenTheFieldIsLeft)
{
    const auto enter = [this] {
        // Enter arrives as a key press on the field, and leaving it as a focus-out event.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog->FileAddress_EDT, &press);
    };
    const auto leave = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(dialog->FileAddress_EDT, &out);
    };
    const struct {
        const char* label;
        QString path;
        std::function<void()> finish;
        bool read;
    } rows[] = {
        {"workbook, Enter", Fixture("products.xls"), enter, true},
        {"workbook, field left", Fixture("products.csv"), leave, true},
        {"missing file, Enter", Fixture("missing.xls"), enter, false},
        {"missing file, field left", Fixture("missing.xls"), leave, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        host.messages.clear();
        // A fresh dialog for each row, so FileName and the read state start empty.
        dialog = std::make_unique<TImports_FRM>(host);
        dialog->FormShow();
        EXPECT_FALSE(dialog->FileAddress_EDT->isReadOnly());
        dialog->FileAddress_EDT->SetText(row.path);
        row.finish();
        // No row goes through the browse button, so the file dialog count stays at 0.
        EXPECT_EQ(host.openCalls, 0) << "the file dialog is not asked";
        if (row.read) {
            EXPECT_EQ(dialog->FileName, row.path);
            EXPECT_FALSE(dialog->Sheets.isEmpty());
            EXPECT_GT(dialog->Excel_ASG->rowCount(), 1);
            EXPECT_TRUE(host.messages.empty());
        } else {
            EXPECT_TRUE(dialog->FileName.isEmpty());
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].content, kCannotReadText);
            EXPECT_EQ(host.messages[0].kind, TNoticeKind::Error);
            EXPECT_TRUE(host.messages[0].details.contains(row.path));
        }
        // Leaving the field again reads nothing again and repeats no message.
        leave();
        // After a read, leaving again reads nothing; after a failure the same path gives no second
        // message.
        EXPECT_EQ(host.messages.size(), row.read ? 0u : 1u);
    }
}

// Step 1 names the formats read and headers in any language; it no longer asks for Excel
// 97-2003 files or Latin headers.
TEST_F(ImportDialogTest, FileStepSaysWhatIsRead)
{
    QStringList texts;
    // Each required line must be the whole text of some label of the step 1 panel.
    for (const QLabel* label : dialog->Step1_PNL->findChildren<QLabel*>())
        texts << label->text();
    const QString all = texts.join(u'\n');
    for (const QString& line : {kFileRulesText, kFileFormatsText, kHeaderRowText})
        EXPECT_TRUE(texts.contains(line)) << line.toStdString();
    for (const char* gone : {"97-2003", "لاتین"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(gone))) << gone;
    for (const char* format : {"XLS", "XLSX", "ODS", "CSV"})
        EXPECT_TRUE(kFileFormatsText.contains(QString::fromUtf8(format))) << format;
}

TEST_F(ImportDialogTest, WorkbookGivesSheetTabsAndColumnsWithTheirSpaces)
{
    Open("products.xls");
    EXPECT_EQ(dialog->FileName, Fixture("products.xls"));
    // Sheet names end with $, which the tab text leaves out.
    EXPECT_EQ(dialog->Sheets, (QStringList{"Products$", "Empty$", "برگه دوم$"}));
    ASSERT_EQ(dialog->ExcelSheet_TS->count(), 3);
    EXPECT_EQ(dialog->ExcelSheet_TS->tabText(2), QStringLiteral("برگه دوم"));
    EXPECT_EQ(dialog->ExcelSheet_TS->currentIndex(), 0);
    // The preview shows the header row too.
    EXPECT_EQ(dialog->Excel_ASG->rowCount(), 6);

    dialog->Next_BTNClick();
    ASSERT_EQ(dialog->FStep, 2);
    EXPECT_TRUE(dialog->ExcelSheet_TS->isVisibleTo(dialog.get()));
    // Column entries are the header names with a space on each side, after the no-column entry.
    const QStringList columns{kNoColumnText, " Code ", " Title ", " Count ", " Price ", " Made "};
    for (const QComboBox* box : {static_cast<QComboBox*>(dialog->Variable_CMB),
                                 static_cast<QComboBox*>(dialog->NameVariable_CMB),
                                 static_cast<QComboBox*>(dialog->CountVariable_CMB)}) {
        EXPECT_EQ(Entries(box), columns) << box->objectName().toStdString();
        EXPECT_EQ(box->currentIndex(), 0) << box->objectName().toStdString();
    }
    // The count starts fixed: its spin edit is enabled and the column box is not.
    EXPECT_TRUE(dialog->CountFix_EDT->isEnabled());
    EXPECT_FALSE(dialog->CountVariable_CMB->isEnabled());
    EXPECT_TRUE(dialog->CountFix_EDT->SpinButtonsVisible());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ImportDialogTest, SheetWithOnlyAHeaderOffersNoColumnsAndCannotBeLeft)
{
    // headers.xls has a header row and no data: no columns are offered, and Next is refused with
    // an error message, not a balloon.
    ToStep2("headers.xls");
    EXPECT_EQ(Entries(dialog->CountVariable_CMB), QStringList{kNoColumnText});
    dialog->Next_BTNClick();
    EXPECT_EQ(dialog->FStep, 2);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].instruction, QStringLiteral("پيغام"));
    EXPECT_EQ(host.messages[0].content,
              QStringLiteral("فایل انتخابی حاوی هیچ گونه اطلاعاتی نیست."));
    EXPECT_EQ(host.messages[0].kind, TNoticeKind::Error);
    EXPECT_TRUE(host.messages[0].details.isEmpty());
}

TEST_F(ImportDialogTest, CountAndTitleChecks)
{
    struct Case {
        const char* name;
        bool countFromColumn;
        QString countColumn; // empty: none chosen
        QString fixedTitle;
        bool titleFromColumn;
        QString titleColumn;
        const char* balloonOn; // nullptr: the step is left
        QString balloon;
        TTag count;
        TTag title;
    };
    // Count is checked before title, so with both wrong the balloon is on the count box; when both
    // come from columns the tags keep the padded entries, and the fixed count stays 1.
    const Case cases[] = {
        {"count column not chosen",
         true,
         "",
         "بدون نام",
         false,
         "",
         "CountVariable_CMB",
         "لطفا مقدار ستون تعداد را مشخص نمایید.",
         {},
         {}},
        {"fixed title empty",
         false,
         "",
         "",
         false,
         "",
         "NameFix_EDT",
         "لطفا عنوان ستون برچسب را مشخص نمایید.",
         {},
         {}},
        {"title column not chosen",
         false,
         "",
         "",
         true,
         "",
         "NameVariable_CMB",
         "لطفا مقدار ستون عنوان برچسب را مشخص نمایید.",
         {},
         {}},
        {"count checked before title",
         true,
         "",
         "",
         false,
         "",
         "CountVariable_CMB",
         "لطفا مقدار ستون تعداد را مشخص نمایید.",
         {},
         {}},
        {"both from columns",
         true,
         " Count ",
         "",
         true,
         " Title ",
         nullptr,
         "",
         {dtVariable, " Count "},
         {dtVariable, " Title "}},
        {"both fixed", false, "", "Shelf", false, "", nullptr, "", {dtFix, "1"}, {dtFix, "Shelf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per case, as the one before may have reached step 3.
        dialog = std::make_unique<TImports_FRM>(host);
        dialog->FormShow();
        host.balloons.clear();
        ToStep2("products.xls");
        if (c.countFromColumn) {
            dialog->CountVariable_RB->SetChecked(true);
            if (!c.countColumn.isEmpty())
                dialog->CountVariable_CMB->SetItemIndex(
                    dialog->CountVariable_CMB->findText(c.countColumn));
            // The exit handler runs even when no column was chosen, so the empty choice is
            // committed.
            dialog->CountVariable_CMBExit();
        }
        if (c.titleFromColumn) {
            dialog->NameVariable_RB->SetChecked(true);
            if (!c.titleColumn.isEmpty())
                dialog->NameVariable_CMB->SetItemIndex(
                    dialog->NameVariable_CMB->findText(c.titleColumn));
            dialog->NameVariable_CMBExit();
        } else {
            dialog->NameFix_EDT->SetText(c.fixedTitle);
        }
        dialog->Next_BTNClick();
        if (c.balloonOn) {
            EXPECT_EQ(dialog->FStep, 2);
            ASSERT_EQ(host.balloons.size(), 1u);
            EXPECT_EQ(host.balloons[0].control->objectName(), QLatin1String(c.balloonOn));
            EXPECT_EQ(host.balloons[0].text, c.balloon);
            EXPECT_EQ(host.balloons[0].title, QStringLiteral("اعتبار سنجي"));
            EXPECT_EQ(host.balloons[0].kind, TNoticeKind::Warning);
        } else {
            EXPECT_EQ(dialog->FStep, 3);
            EXPECT_TRUE(host.balloons.empty());
            EXPECT_EQ(dialog->CountOfTag, c.count);
            EXPECT_EQ(dialog->NameOfTag, c.title);
        }
    }
}

TEST_F(ImportDialogTest, SwitchingCountToFixedResetsItsColumn)
{
    ToStep2("products.xls");
    dialog->CountVariable_RB->SetChecked(true);
    EXPECT_FALSE(dialog->CountFix_EDT->isEnabled());
    // Switching to a column keeps the fixed text 1 but disables its field.
    EXPECT_EQ(dialog->CountFix_EDT->Text(), QStringLiteral("1"));
    // Index 3 is " Count ": 0 is the no-column entry, then Code, Title and Count.
    dialog->CountVariable_CMB->SetItemIndex(3);
    dialog->CountVariable_CMBExit();
    EXPECT_EQ(dialog->CountOfTag, (TTag{dtVariable, " Count "}));
    dialog->CountFix_RB->SetChecked(true);
    // Going back to fixed resets the column box to its first entry and disables it, and the fixed
    // text updates CountOfTag at once.
    EXPECT_EQ(dialog->CountVariable_CMB->currentIndex(), 0);
    EXPECT_FALSE(dialog->CountVariable_CMB->isEnabled());
    dialog->CountFix_EDT->SetText(QStringLiteral("12"));
    EXPECT_EQ(dialog->CountOfTag, (TTag{dtFix, "12"}));
}

TEST_F(ImportDialogTest, AnotherSheetResetsCountAndTitleButKeepsElementChoices)
{
    // Label11 is mapped to Code at step 3, then back at step 2 the title takes a column before the
    // third sheet is chosen.
    ToStep3();
    ChooseColumn(QStringLiteral(" Code "));
    dialog->Prior_BTNClick();
    dialog->NameVariable_RB->SetChecked(true);
    dialog->NameVariable_CMB->SetItemIndex(2);
    dialog->NameVariable_CMBExit();
    dialog->ExcelSheet_TS->setCurrentIndex(2);
    EXPECT_EQ(dialog->NameOfTag, (TTag{dtFix, QStringLiteral("بدون نام")}));
    EXPECT_EQ(dialog->CountOfTag, (TTag{dtFix, QStringLiteral("1")}));
    EXPECT_TRUE(dialog->NameFix_RB->Checked());
    EXPECT_EQ(Entries(dialog->NameVariable_CMB),
              (QStringList{kNoColumnText, " نام ", " F2 ", " Value "}));
    // The third sheet has a header and one data row.
    EXPECT_EQ(dialog->Excel_ASG->rowCount(), 2);
    // The element keeps its trimmed column though the new sheet has no Code column.
    EXPECT_EQ(dialog->ArrayofSetObject[0], (TSetObject{"Label11", dtVariable, otLabel, "Code"}));
}

TEST_F(ImportDialogTest, ElementTakesAColumnByItsTrimmedNameAndFixedClearsIt)
{
    ToStep3();
    dialog->Object_LV->setCurrentItem(dialog->Object_LV->topLevelItem(1));
    ChooseColumn(QStringLiteral(" Code "));
    // The element stores the trimmed name, while the row shows the padded entry in brackets.
    EXPECT_EQ(dialog->ArrayofSetObject[1],
              (TSetObject{"BarCode21", dtVariable, otBarcode, "Code"}));
    EXPECT_EQ(Row(1), (QStringList{"بارکد 1", "متغیر", "[ Code ]"}));

    // Coming back to the row shows its column again.
    dialog->Object_LV->setCurrentItem(dialog->Object_LV->topLevelItem(0));
    // The radio buttons and box follow the selected row's mapping, here row 0, still fixed.
    EXPECT_TRUE(dialog->Fix_RB->Checked());
    EXPECT_FALSE(dialog->Variable_CMB->isEnabled());
    dialog->Object_LV->setCurrentItem(dialog->Object_LV->topLevelItem(1));
    EXPECT_TRUE(dialog->Variable_RB->Checked());
    EXPECT_EQ(dialog->Variable_CMB->currentText(), QStringLiteral(" Code "));
    EXPECT_EQ(dialog->ArrayofSetObject[1].AData, QStringLiteral("Code"));

    dialog->Fix_RB->SetChecked(true);
    // Fixed clears the stored column, and the row shows the dash again.
    EXPECT_EQ(dialog->ArrayofSetObject[1], (TSetObject{"BarCode21", dtFix, otBarcode, ""}));
    EXPECT_EQ(Row(1), (QStringList{"بارکد 1", "ثابت", "ـــــ"}));
    EXPECT_EQ(dialog->Variable_CMB->currentIndex(), 0);
    EXPECT_FALSE(dialog->Variable_CMB->isEnabled());
}

TEST_F(ImportDialogTest, ColumnValueWithoutAColumnBlocksFinishOnItsRow)
{
    ToStep3();
    dialog->Object_LV->setCurrentItem(dialog->Object_LV->topLevelItem(0));
    ChooseColumn(QStringLiteral(" Title "));
    dialog->Object_LV->setCurrentItem(dialog->Object_LV->topLevelItem(3));
    // A column value with no column chosen; the row shows its empty marker in brackets.
    dialog->Variable_RB->SetChecked(true);
    EXPECT_EQ(Row(3), (QStringList{"بارکد 2", "متغیر", "[خالی]"}));
    dialog->Object_LV->setCurrentItem(dialog->Object_LV->topLevelItem(4));

    // Finish selects the first row with no column, row 3, puts the balloon on the list over that
    // row's area, and does not accept the dialog.
    dialog->Finish_BTNClick();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedRow(), 3);
    ASSERT_EQ(host.balloons.size(), 1u);
    EXPECT_EQ(host.balloons[0].control, dialog->Object_LV);
    EXPECT_FALSE(host.balloons[0].area.isEmpty());
    EXPECT_EQ(host.balloons[0].text, QStringLiteral("هیچ مقداری برای این شی انتخاب نشده است."));
    EXPECT_EQ(host.balloons[0].title, QStringLiteral("اعتبار سنجي"));
    EXPECT_EQ(host.balloons[0].kind, TNoticeKind::Warning);

    // Row 3 is still selected, so the column goes to it.
    ChooseColumn(QStringLiteral(" Code "));
    dialog->Finish_BTNClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ArrayofSetObject[0].AData, QStringLiteral("Title"));
    EXPECT_EQ(dialog->ArrayofSetObject[3].AData, QStringLiteral("Code"));
}

TEST_F(ImportDialogTest, StepsShowTheirButtons)
{
    struct Shown {
        bool next, prior, finish, close;
    };
    const auto buttons = [&] {
        // Next and Prior are read by enabled state, Finish and Close by visibility.
        return Shown{dialog->Next_BTN->isEnabled(), dialog->Prior_BTN->isEnabled(),
                     dialog->Finish_BTN->isVisibleTo(dialog.get()),
                     dialog->Close_BTN->isVisibleTo(dialog.get())};
    };
    Shown s = buttons();
    EXPECT_TRUE(s.next && !s.prior && !s.finish && s.close) << "step 1";
    EXPECT_TRUE(dialog->Step1_PNL->isVisibleTo(dialog.get()));
    ToStep3();
    s = buttons();
    EXPECT_TRUE(!s.next && s.prior && s.finish && !s.close) << "step 3";
    EXPECT_TRUE(dialog->Step3_PNL->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->Step2_PNL->isVisibleTo(dialog.get()));
    dialog->Prior_BTNClick();
    s = buttons();
    EXPECT_TRUE(s.next && s.prior && !s.finish && s.close) << "step 2";
}

TEST_F(ImportDialogTest, KeysCloseAndFinish)
{
    // F2 returns false at step 1; at step 3 it returns true and accepts the dialog, and Escape
    // closes with kImportClose.
    EXPECT_FALSE(dialog->FormKeyDown(Qt::Key_F2));
    ToStep3();
    EXPECT_TRUE(dialog->FormKeyDown(Qt::Key_F2));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    TImports_FRM other(host);
    other.FormShow();
    EXPECT_TRUE(other.FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(other.result(), kImportClose);
}

TEST(ScriptedImportDialog, ScriptsActOnTheOpenedDialogAndAnEmptyQueueCloses)
{
    FakeHost host;
    AddMixedLabel(host);
    ScriptedImportDialogPresenter presenter;
    // One script is queued: the first dialog runs it and closes, and the second finds the queue
    // empty and is closed; both give false, and Calls counts both.
    presenter.Queue([](TImports_FRM& d) {
        EXPECT_EQ(d.Object_LV->topLevelItemCount(), 5);
        d.Close_BTNClick();
    });
    {
        TImports_FRM d(host);
        EXPECT_FALSE(presenter.ShowImportDialog(d));
    }
    {
        TImports_FRM d(host);
        EXPECT_FALSE(presenter.ShowImportDialog(d));
    }
    EXPECT_EQ(presenter.Calls(), 2);
}

TEST(ImportDialogEmptyLabel, OnlyPicturesGiveAnEmptyListAndFinishPasses)
{
    FakeHost host;
    host.Add(designer::ElementKind::Picture, QStringLiteral("Image5"), {1, 1, 20, 20});
    TImports_FRM d(host);
    d.FormShow();
    // A label of pictures only gives no rows, and the check passes.
    EXPECT_EQ(d.Object_LV->topLevelItemCount(), 0);
    EXPECT_TRUE(d.ArrayofSetObject.empty());
    EXPECT_TRUE(d.CheckElementMappings());
    // Nothing is selected, so a choice goes nowhere.
    d.CommitElementMapping(dtVariable);
    EXPECT_TRUE(d.ArrayofSetObject.empty());
}

} // namespace
