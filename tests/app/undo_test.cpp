// Undo and redo over the label model: every command kind is one step that comes back exactly,
// and the unsaved mark says whether the model differs from what was saved.
#include "mainwindow_fixture.h"

#include "app/Thumbnails.h"
#include "render/LabelRenderer.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace vantu::app::testing {
namespace {

// Prepare, not SetUp, builds the window, so the command loop can build a new one for each command.
class Undo : public MainWindowTest {
protected:
    // Two sets; the second, shown, holds a text and a barcode (the barcode selected).
    void Prepare()
    {
        Build();
        w->NewSet_BTNClick();
        w->Text_BTNClick();
        w->Barcode_BTNClick();
        // Marked saved after the setup, so each command's change and its undo are measured against
        // a saved state.
        w->SetSaved(true);
    }

    QWidget* View(int i) const { return designer::SurfaceElements(w->Designer_PNL()).at(i); }
    int ViewCount() const { return int(designer::SurfaceElements(w->Designer_PNL()).size()); }
    // The whole document as XML bytes: equal bytes mean that undo and redo restored it exactly.
    QByteArray Document() { return Xml().ToXml(); }

    // The surface shows the active set of the model, element for elemen
    void ExpectSurfaceShowsModel()
    {
        // Every surface view must map back to a model element and sit at that element's geometry
        // for the current zoom, and there must be one thumbnail per set.
        const document::LabelSet* set = w->ActiveSet();
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(ViewCount(), int(set->elements.size()));
        for (int i = 0; i < ViewCount(); ++i) {
            const document::LabelElement* e = w->ElementOf(View(i));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(View(i)->geometry(), render::ViewGeometry(*e, w->Zoom()))
                << e->name.toStdString();
        }
        EXPECT_EQ(w->Thumbnails()->Count(), int(w->Model().sets.size()));
    }

    void SelectFirst() { w->SelectElement(View(0)); }
};

struct Command {
    const char* name;
    std::function<void()> run;
};

// Each command starts from a new prepared window. It must change the document and clear the saved
// mark. Undo must restore the bytes, the shown set and the saved mark, and redo must reproduce the
// changed bytes.
TEST_F(Undo, EveryCommandKindIsOneStepBackAndForth)
{
    const Command commands[] = {
        {"barcode created", [this] { w->Barcode_BTNClick(); }},
        {"text created", [this] { w->Text_BTNClick(); }},
        {"element deleted",
         [this] {
             SelectFirst();
             w->Delete_BTNClick();
         }},
        {"moved by a drag",
         [this] {
             // A press, two moves and a release, in global coordinates, for a total move of (11,
             // 7) that must count as a single step.
             QWidget* e = View(0);
             const QPoint from = e->mapToGlobal(QPoint(3, 3));
             Mouse(e, QEvent::MouseButtonPress, from);
             Mouse(e, QEvent::MouseMove, from + QPoint(5, 2));
             Mouse(e, QEvent::MouseMove, from + QPoint(11, 7));
             Mouse(e, QEvent::MouseButtonRelease, from + QPoint(11, 7));
         }},
        {"nudged by keys",
         [this] {
             SelectFirst();
             // Three key nudges must still undo as one step.
             for (int i = 0; i < 3; ++i)
                 Key(Qt::Key_Right, Qt::ControlModifier);
         }},
        {"rotated",
         [this] {
             SelectFirst();
             // The rotate handler takes the chosen menu action as its argument.
             w->Rotate0_PMIClick(Get<QAction>("Rotate90_PMI"));
         }},
        {"locked",
         [this] {
             SelectFirst();
             w->Lock_PMIClick();
         }},
        {"brought to front",
         [this] {
             SelectFirst();
             w->BringToFront_PMIClick();
         }},
        {"text typed",
         [this] {
             SelectFirst();
             SetItem(QStringLiteral("Text_Caption_EDT"), QStringLiteral("سلام"));
         }},
        {"barcode value",
         [this] {
             // View 1 is the barcode, added after the text.
             w->SelectElement(View(1));
             SetItem(QStringLiteral("BarcodeText_EDT"), QStringLiteral("4006381333931"));
         }},
        {"set title",
         [this] { SetItem(QStringLiteral("LabelTitle_EDT"), QStringLiteral("قفسه")); }},
        {"print count",
         [this] { SetItem(QStringLiteral("LabelPrintCount_EDT"), QStringLiteral("12")); }},
        {"grid columns", [this] { SetItem(QStringLiteral("Col_EDT"), QStringLiteral("4")); }},
        {"label width", [this] { SetItem(QStringLiteral("BoxWidth_EDT"), QStringLiteral("80")); }},
        {"new set", [this] { w->NewSet_BTNClick(); }},
        {"set copied", [this] { w->CopySet_BTNClick(); }},
        {"set deleted", [this] { w->DeleteSet_BTNClick(); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        Prepare();
        const QByteArray before = Document();
        const QString shownBefore = w->ActiveSetName();
        c.run();
        // Lets queued work finish before the document is read.
        QApplication::processEvents();
        const QByteArray after = Document();
        ASSERT_NE(after, before);
        EXPECT_FALSE(w->IsSaved());
        EXPECT_TRUE(Caption().endsWith(u'*'));

        w->Undo_PMIClick();
        EXPECT_EQ(Document(), before);
        EXPECT_EQ(w->ActiveSetName(), shownBefore);
        EXPECT_TRUE(w->IsSaved());
        EXPECT_FALSE(Caption().endsWith(u'*'));
        ExpectSurfaceShowsModel();

        w->Redo_PMIClick();
        EXPECT_EQ(Document(), after);
        EXPECT_FALSE(w->IsSaved());
        ExpectSurfaceShowsModel();

        // Nothing more to redo; one undo is the whole command.
        w->Redo_PMIClick();
        EXPECT_EQ(Document(), after);
        w->Undo_PMIClick();
        EXPECT_EQ(Document(), before);
        // Destroys the window so the next command's Prepare starts clean.
        w.reset();
    }
}

// Sets are first, second (text and barcode) and a new third. Deleting the middle one and undoing
// must put it back at index 1 in both the model and the strip, active, with its two views.
TEST_F(Undo, ADeletedSetComesBackInItsPlaceWithItsElementsAndThumbnail)
{
    Prepare();
    const QString second = w->ActiveSetName();
    w->NewSet_BTNClick();
    w->Image2Click(w->Thumbnails()->PictureOf(second));
    ASSERT_EQ(w->ActiveSetName(), second);
    w->DeleteSet_BTNClick();
    ASSERT_EQ(w->Model().IndexOfSet(second), -1);

    w->Undo_PMIClick();
    ASSERT_EQ(w->Model().sets.size(), 3u);
    EXPECT_EQ(w->Model().sets[1].nodeName, second);
    EXPECT_EQ(w->Thumbnails()->NameAt(1), second);
    EXPECT_EQ(w->ActiveSetName(), second);
    EXPECT_EQ(ViewCount(), 2);
    ExpectSurfaceShowsModel();
}

// The mark compares the model with the saved state, not with the number of edits: undoing to
// before the save is unsaved, and redoing back to it is saved again.
TEST_F(Undo, TheUnsavedMarkFollowsTheModel)
{
    Prepare();
    const QString first = w->Model().sets.front().nodeName;
    // Switching sets alone changes nothing.
    w->Image2Click(w->Thumbnails()->PictureOf(first));
    EXPECT_TRUE(w->IsSaved());

    w->Text_BTNClick();
    EXPECT_FALSE(w->IsSaved());
    const QString file = QDir::temp().filePath(QStringLiteral("vantu-undo-mark.vlb"));
    ASSERT_TRUE(w->WriteDocumentFile(file));
    EXPECT_TRUE(w->IsSaved());
    // Undoing past the save is a change from what was saved; coming back is no
    w->Undo_PMIClick();
    EXPECT_FALSE(w->IsSaved());
    w->Redo_PMIClick();
    EXPECT_TRUE(w->IsSaved());
    QFile::remove(file);
}

// Opening a file and New both clear the history, so undo leaves the document as it was.
TEST_F(Undo, NewAndOpenStartWithNothingToUndo)
{
    Prepare();
    w->Text_BTNClick();
    const QString file = QDir::temp().filePath(QStringLiteral("vantu-undo-open.vlb"));
    ASSERT_TRUE(w->WriteDocumentFile(file));
    ASSERT_TRUE(w->OpenDocumentFile(file));
    const QByteArray opened = Document();
    w->Undo_PMIClick();
    EXPECT_EQ(Document(), opened);
    EXPECT_TRUE(w->IsSaved());

    w->New_BTNClick();
    const QByteArray fresh = Document();
    w->Undo_PMIClick();
    EXPECT_EQ(Document(), fresh);
    QFile::remove(file);
}

TEST_F(Undo, KeysUndoTheDocumentUnlessAnInspectorEditorHasThem)
{
    Prepare();
    const QByteArray before = Document();
    w->Barcode_BTNClick();
    const QByteArray after = Document();

    // Sent to the element view itself: the step frees the view the key event is for.
    const auto press = [this](int key, Qt::KeyboardModifiers mods) {
        QWidget* element = View(0);
        element->setFocusPolicy(Qt::StrongFocus);
        element->setFocus();
        QTest::keyClick(element, Qt::Key(key), mods);
        QApplication::processEvents();
    };
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Document(), before);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Document(), after);
    // Undo, then Ctrl+Shift+Z as a second redo key, must end back at the changed document.
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Document(), after);

    // A line editor with the focus keeps Ctrl+Z for its own tex
    auto* editor = new QLineEdit(w.get());
    editor->show();
    editor->setFocus();
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Document(), after);
}

// After New nothing can be undone or redone, and opening the surface menu updates both actions.
// After one text and its undo, only redo is offered.
TEST_F(Undo, TheSurfaceMenuOffersWhatCanBeDone)
{
    Prepare();
    w->New_BTNClick();
    auto* undo = Get<QAction>("Undo_PMI");
    auto* redo = Get<QAction>("Redo_PMI");
    w->DesignerOperation_PMPopup();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    w->Text_BTNClick();
    w->DesignerOperation_PMPopup();
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    w->DesignerOperation_PMPopup();
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
}

} // namespace
} // namespace vantu::app::testing
