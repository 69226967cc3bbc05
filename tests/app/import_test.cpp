// The spreadsheet import in the main window: the dialog over the active set, one new set per
// row of the sheet, the document opened again with them, and what is left alone on failure.
#include "mainwindow_fixture.h"

#include "app/Thumbnails.h"
#include "barcode/vnBarcodeComp.h"
#include "import/dialog/Imports_UNT.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace vantu::app::testing {
namespace {

using namespace import::dialog;

// Joins the fixtures folder under the source tree, a compile-time string literal, with a file name
// given at run time. For example, "labels.xls" becomes that folder followed by labels.xls.
QString Fixture(const char* name)
{
    return QStringLiteral(VANTU_SOURCE_DIR "/tests/import/fixtures/") + QString::fromUtf8(name);
}

// Reads a whole file so that tests can compare its bytes before and after an import. A file that
// cannot be opened gives an empty array instead of failing the test here.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture for the import tests. Each test gets its own temporary directory for the picture and the
// saved document, and a freshly built main window.
class Import : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The temporary directory must exist before MakeTemplate writes the picture and the
        // document into it. Build then creates the window every test drives.
        ASSERT_TRUE(dir.isValid());
        Build();
    }

    // A text, a barcode and a picture on the active set, saved as "labels.vlb".
    void MakeTemplate()
    {
        // The order of these three clicks fixes the order of elements on the surface and in the
        // set: text first, barcode second, picture third. The import tests check the new sets'
        // elements in exactly this order.
        w->Text_BTNClick();
        w->Barcode_BTNClick();
        picture = dir.filePath(QStringLiteral("logo.png"));
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(picture));
        // The picture button asks the dialog seam for a file name and takes the next queued
        // answer. The name must therefore be queued before the click.
        dialogs.QueueFileName(picture);
        w->Image_BTNClick();
        ASSERT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 3);
        saved = dir.filePath(QStringLiteral("labels.vlb"));
        // The active set is stored into the document before writing, so the file holds all three
        // elements. Messages are cleared afterwards so that tests count only the messages caused
        // by the import.
        w->StoreActiveSetForSaving();
        ASSERT_TRUE(w->WriteDocumentFile(saved));
        messages.Clear();
    }

    // The set nodes of the window's document, in document order. Index 0 is the template set that
    // MakeTemplate builds.
    std::vector<pugi::xml_node> SetNodes() { return Xml().setNodes(); }

    // The labels workbook, count and title from its columns, the barcode from "Code".
    static void ChooseLabelsSheet(TImports_FRM& d)
    {
        // Open takes the workbook the test queued in the file dialog. Next then moves to step 2,
        // where the count and title columns are chosen.
        d.btnOpen_BTNClick();
        d.Next_BTNClick();
        ASSERT_EQ(d.FStep, 2);
        d.CountVariable_RB->SetChecked(true);
        // The column names carry a space on each side so that they match the combo's listed items
        // exactly.
        d.CountVariable_CMB->SetItemIndex(d.CountVariable_CMB->findText(QStringLiteral(" Count ")));
        // Each Exit handler is called by hand after the index is set, as a focus change would call
        // it, so that the dialog takes the choice.
        d.CountVariable_CMBExit();
        d.NameVariable_RB->SetChecked(true);
        d.NameVariable_CMB->SetItemIndex(d.NameVariable_CMB->findText(QStringLiteral(" Name ")));
        d.NameVariable_CMBExit();
        d.Next_BTNClick();
        ASSERT_EQ(d.FStep, 3);
        // The element list at step 3 must hold two rows. The second row is bound to the Code
        // column, whose values later appear in each new set's barcode.
        ASSERT_EQ(d.Object_LV->topLevelItemCount(), 2);
        d.Object_LV->setCurrentItem(d.Object_LV->topLevelItem(1));
        d.Variable_RB->SetChecked(true);
        d.Variable_CMB->SetItemIndex(d.Variable_CMB->findText(QStringLiteral(" Code ")));
        d.Variable_CMBExit();
        d.Finish_BTNClick();
    }

    QTemporaryDir dir;
    QString picture;
    QString saved;
};

TEST_F(Import, RowsBecomeSetsOfTheReopenedDocument)
{
    MakeTemplate();
    // The template's text and the saved file's bytes are captured before the import. Later checks
    // use them to show that the text is copied into new sets and that the file stays unchanged.
    const pugi::xml_node templ = ActiveSetNode();
    const QString templateText = document::Attribute(templ.first_child(), "Text");
    const QByteArray onDisk = ReadAll(saved);
    dialogs.QueueFileName(Fixture("labels.xls"));
    // The queued callback drives the dialog in place of a user when the window opens it.
    imports.Queue([](TImports_FRM& d) { ChooseLabelsSheet(d); });

    // Rows 3 and 4 hold the print counts "x" and "-2": the user is shown them and adds the
    // other row.
    messages.AnswerWith(ModalResult::Ok);
    Get<QToolButton>("ExcelImport_BTN")->click();

    EXPECT_EQ(imports.Calls(), 1);
    // The first message is the warning about refused rows, which AnswerWith answers with Ok so the
    // import goes on. The second message reports how many labels were added.
    ASSERT_EQ(messages.tasks().size(), 2u);
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Warning);
    EXPECT_TRUE(messages.tasks()[0].content.startsWith(QStringLiteral("2 ردیف")))
        << messages.tasks()[0].content.toStdString();
    // The details hold one line per refused row, so two lines here. The first line names row 3 and
    // the Count column.
    EXPECT_EQ(messages.tasks()[0].details.split(u'\n').size(), 2);
    EXPECT_TRUE(messages.tasks()[0].details.startsWith(QStringLiteral("ردیف 3، ستون Count: ")))
        << messages.tasks()[0].details.toStdString();
    EXPECT_EQ(messages.tasks()[1].instruction, QStringLiteral("پیام"));
    EXPECT_EQ(messages.tasks()[1].content, QStringLiteral("تعداد 1 عدد برچسب اضافه گردید."));
    EXPECT_EQ(messages.tasks()[1].kind, MessageKind::Information);

    const std::vector<pugi::xml_node> sets = SetNodes();
    // The template set plus one set for the single accepted row gives 2. The thumbnail strip and
    // the unit's SetCount must agree with that.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(w->Thumbnails()->Count(), 2);
    EXPECT_EQ(document::Attribute(Xml().unit(), "SetCount"), QStringLiteral("2"));
    const QStringList titles{"اول"};
    const QStringList counts{"4"};
    const QStringList codes{"5901234123457"};
    // Only the one accepted row is checked. Its set comes after the template set, hence the index
    // i + 1.
    for (int i = 0; i < 1; ++i) {
        const pugi::xml_node set = sets[std::size_t(i + 1)];
        SCOPED_TRACE(titles[i].toStdString());
        EXPECT_EQ(document::Attribute(set, "Title"), titles[i]);
        EXPECT_EQ(document::Attribute(set, "Count"), counts[i]);
        // Each new set copies the template's three elements in order. Only the barcode takes its
        // value from the row: the text keeps the template's text, and the picture keeps its source
        // as an absolute path.
        std::vector<pugi::xml_node> elements(set.children().begin(), set.children().end());
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_TRUE(document::NodeName(elements[0]).startsWith(QStringLiteral("Label")));
        EXPECT_EQ(document::Attribute(elements[0], "Text"), templateText) << "kept";
        EXPECT_TRUE(document::NodeName(elements[1]).startsWith(QStringLiteral("BarCode")));
        EXPECT_EQ(document::Attribute(elements[1], "Barcode"), codes[i]);
        EXPECT_TRUE(document::NodeName(elements[2]).startsWith(QStringLiteral("Image")));
        EXPECT_EQ(document::Attribute(elements[2], "Src"), QFileInfo(picture).absoluteFilePath());
    }

    // The new sets replace the document without a file in between; the document keeps its
    // name, unsaved, and the user's file is untouched.
    EXPECT_TRUE(opened.isEmpty());
    // The window keeps the saved file's base name, without the extension. The caption gains a star
    // to show the document is unsaved.
    EXPECT_EQ(w->FileName(), QStringLiteral("labels"));
    EXPECT_FALSE(w->IsSaved());
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - labels*"));
    // The file on disk is still byte for byte what MakeTemplate wrote.
    EXPECT_EQ(ReadAll(saved), onDisk);
    // The wait bar is hidden again once the import ends.
    EXPECT_FALSE(Get<QProgressBar>("Watting_PB")->isVisible());
    EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 3);
}

TEST_F(Import, RefusedRowsCancelledAddNothing)
{
    MakeTemplate();
    dialogs.QueueFileName(Fixture("labels.xls"));
    imports.Queue([](TImports_FRM& d) { ChooseLabelsSheet(d); });
    // The whole document is serialised before the import, so any change, however small, shows in
    // the comparison.
    const QByteArray before = Xml().ToXml();
    // Cancel answers the refused-rows warning. No set is added after that, and the added-count
    // message never appears.
    messages.AnswerWith(ModalResult::Cancel);
    Get<QToolButton>("ExcelImport_BTN")->click();
    ASSERT_EQ(messages.tasks().size(), 1u) << "the question only";
    EXPECT_EQ(Xml().ToXml(), before);
    EXPECT_FALSE(Get<QProgressBar>("Watting_PB")->isVisible());
}

TEST_F(Import, DialogShowsTheActiveSetsElementsUnderTheirNames)
{
    MakeTemplate();
    QStringList surface;
    for (QWidget* e : designer::SurfaceElements(w->Designer_PNL()))
        surface << e->objectName();
    // The expected geometries in the dialog are the window's halved. For example, an element at x
    // 40 and 100 wide at zoom 2 is expected at x 20 and 50 wide. Integer division drops the half
    // of an odd value.
    const int zoom = w->Zoom();
    ASSERT_EQ(zoom, 2);
    QList<QRect> atZoomOne;
    for (QWidget* e : designer::SurfaceElements(w->Designer_PNL()))
        atZoomOne << QRect(e->x() / 2, e->y() / 2, e->width() / 2, e->height() / 2);
    QStringList copied;
    QList<designer::ElementKind> kinds;
    QList<QRect> geometries;
    // Runs while the dialog is open. It records the dialog's own surface and then closes the
    // dialog without importing anything.
    imports.Queue([&](TImports_FRM& d) {
        for (QWidget* e : designer::SurfaceElements(d.Designer_PNL)) {
            copied << e->objectName();
            kinds << designer::KindOf(e);
            geometries << e->geometry();
        }
        // The copy shows the label at zoom 1, the window at zoom 2.
        EXPECT_LT(d.Designer_PNL->width(), w->Designer_PNL()->width());
        d.Close_BTNClick();
    });
    w->ExcelImport_BTNClick();
    EXPECT_EQ(copied, surface);
    EXPECT_EQ(geometries, atZoomOne);
    EXPECT_EQ(kinds, (QList<designer::ElementKind>{designer::ElementKind::Text,
                                                   designer::ElementKind::Barcode,
                                                   designer::ElementKind::Picture}));
    // Closed: nothing changed, the surface is back at its zoom with its own elements.
    EXPECT_EQ(SetNodes().size(), 1u);
    // Closing without finishing leaves the document as it was saved, and the window's container is
    // shown again.
    EXPECT_TRUE(w->IsSaved());
    EXPECT_EQ(w->Zoom(), zoom);
    EXPECT_TRUE(Get<QFrame>("Container_PNL")->isVisible());
    EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 3);
    EXPECT_TRUE(messages.tasks().empty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Import, EmptyLabelIsRefusedBeforeTheDialog)
{
    // Without MakeTemplate the active set has no elements. The window therefore warns and never
    // calls the import dialog.
    w->ExcelImport_BTNClick();
    EXPECT_EQ(imports.Calls(), 0);
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].instruction, QStringLiteral("پیام"));
    EXPECT_EQ(
        messages.tasks()[0].content,
        QStringLiteral("در الگوی انتخابی هیچ شی ای وجود ندارد، ادامه عملیات امکان پذیر نیست."));
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Warning);
}

// A host that only needs to exist: the dialog is not shown in this test.
class NoHost final : public TImportHost {
public:
    // Every member returns null, an empty string or the fixed zoom 2, or does nothing. Whatever
    // the dialog calls on this host has no effect on the window.
    QWidget* DesignSurface() override { return nullptr; }
    QWidget* DesignContainer() override { return nullptr; }
    int Zoom() const override { return 2; }
    void SetZoom(int) override {}
    void CopyDesignSurface(QWidget*) override {}
    QString AskOpenFile(QWidget*, const QString&) override { return {}; }
    void ShowMessageDialog(const QString&, const QString&, TNoticeKind, const QString&) override {}
    void ShowBalloonHint(QWidget*, const QRect&, TNoticeKind, const QString&,
                         const QString&) override
    {
    }
};

TEST_F(Import, AnImportIsOneStepOfTheHistory)
{
    MakeTemplate();
    const QByteArray before = Xml().ToXml();
    dialogs.QueueFileName(Fixture("labels.xls"));
    imports.Queue([](TImports_FRM& d) { ChooseLabelsSheet(d); });
    messages.AnswerWith(ModalResult::Ok);
    Get<QToolButton>("ExcelImport_BTN")->click();
    ASSERT_EQ(w->Thumbnails()->Count(), 2);
    const QByteArray after = Xml().ToXml();
    EXPECT_FALSE(w->IsSaved());

    // A single Undo returns the document to its exact pre-import bytes, one thumbnail and three
    // rows in the element list. A single Redo brings back the imported bytes.
    w->Undo_PMIClick();
    EXPECT_EQ(Xml().ToXml(), before);
    EXPECT_EQ(w->Thumbnails()->Count(), 1);
    // The document counts as saved again because undoing reaches the state last written to disk.
    EXPECT_TRUE(w->IsSaved()) << "back to what was saved";
    EXPECT_EQ(w->Object_LV()->topLevelItemCount(), 3);
    w->Redo_PMIClick();
    EXPECT_EQ(Xml().ToXml(), after);
    EXPECT_EQ(w->Thumbnails()->Count(), 2);
}

TEST_F(Import, AFailingRowLeavesTheDocumentAsItWas)
{
    MakeTemplate();
    const bool wasSaved = w->IsSaved();
    const QByteArray before = Xml().ToXml();
    NoHost host;
    // The dialog is set up by hand instead of through its steps. The connection and query open the
    // workbook's Labels sheet directly.
    TImports_FRM d(host);
    d.Excel_CON.ConnectionString =
        import::TExcelConnection::ConnectionStringFor(Fixture("labels.xls"));
    d.Excel_CON.Open();
    d.Excel_QRY.SQL = QStringLiteral("Select * From [Labels$]");
    d.Excel_QRY.Open();
    // The title is bound to a column name the sheet does not have, so ImportSheetRows throws
    // ImportError.
    d.NameOfTag = {dtVariable, QStringLiteral(" Missing ")};
    EXPECT_THROW(w->ImportSheetRows(d), import::ImportError);
    // After the throw, the document bytes, thumbnails, saved flag and file name all equal their
    // earlier values: a failing row adds no set at all.
    EXPECT_EQ(Xml().ToXml(), before);
    EXPECT_EQ(w->Thumbnails()->Count(), 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(w->IsSaved(), wasSaved);
    EXPECT_EQ(w->FileName(), QStringLiteral("labels"));
}

} // namespace
} // namespace vantu::app::testing
