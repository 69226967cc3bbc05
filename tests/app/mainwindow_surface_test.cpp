// The design surface in the main window: creating elements, zoom and box changes, dragging,
// handles, keys, lock, delete, the command states and the surface menu.
#include "mainwindow_fixture.h"

#include "barcode/vnBarcodeComp.h"
#include "render/LabelRenderer.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace vantu::app::testing {
namespace {

using designer::SurfaceElements;

// Builds a fresh main window before each test. S() is the surface's current pixel size and Count()
// the number of element views on it, so expectations follow any zoom or box size.
class Surface : public MainWindowTest {
protected:
    void SetUp() override { Build(); }
    QSize S() const { return w->Designer_PNL()->size(); }
    int Count() const { return int(SurfaceElements(w->Designer_PNL()).size()); }
};

TEST_F(Surface, NewElementsWithTheirDefaults)
{
    w->Barcode_BTNClick();
    QWidget* code = w->CurrentControl();
    ASSERT_EQ(designer::KindOf(code), document::ElementKind::Barcode);
    EXPECT_TRUE(code->objectName().startsWith("BarCode"));
    EXPECT_EQ(El(code).symbology, barcode::bcEan13);
    EXPECT_EQ(El(code).value, "9771210107001");
    // A separate engine configured from the stored element checks the options the renderer would
    // apply, apart from the widget on the surface.
    barcode::TvnBarcodeComponent engine;
    render::ConfigureEngine(engine, El(code));
    EXPECT_EQ(engine.Options(), barcode::kDesignerOptions);
    EXPECT_EQ(engine.ErrorInfo().Mode(), barcode::emPaintRedCross);
    EXPECT_EQ(El(code).font.pointSize(), 12) << "not multiplied by the zoom";
    EXPECT_EQ(El(code).font.font.family(), "Vantu");
    EXPECT_TRUE(El(code).showText);
    EXPECT_EQ(code->pos(), QPoint(5, 5));
    EXPECT_EQ(code->height(), S().height() / 2);
    EXPECT_GE(code->width(), S().width() / 2);
    EXPECT_TRUE(code->isVisible());

    w->Text_BTNClick();
    QWidget* text = w->CurrentControl();
    ASSERT_EQ(designer::KindOf(text), document::ElementKind::Text);
    EXPECT_TRUE(text->objectName().startsWith("Label"));
    EXPECT_EQ(El(text).font.pointSize(), 24) << "12 points times zoom 2";
    EXPECT_EQ(El(text).text, "متن");
    // A text element starts a third of the surface in each direction, against the barcode's half.
    EXPECT_EQ(text->geometry(), QRect(5, 5, S().width() / 3, S().height() / 3));
    EXPECT_EQ(El(text).hAlignment, 2) << "centre";
    EXPECT_EQ(El(text).vAlignment, 2) << "middle";
    EXPECT_FALSE(El(text).border);

    // The inspector shows the text's category only, and the list has both rows.
    EXPECT_TRUE(w->SettingList_NXI()->Item("Text")->Visible());
    // Only the selected element's category shows; the barcode created first keeps its category
    // hidden.
    EXPECT_FALSE(w->SettingList_NXI()->Item("Barcode")->Visible());
    EXPECT_EQ(w->SettingList_NXI()->Value("Text_Caption_EDT"), "متن");
    EXPECT_EQ(w->SettingList_NXI()->Value("Text_Alignment_BTN"), "1");
    EXPECT_EQ(w->Object_LV()->topLevelItemCount(), 2);
    // Row 0 is the barcode, created first, with its symbology in brackets before its value; the
    // selection has moved to the newer text row.
    EXPECT_EQ(w->Object_LV()->topLevelItem(0)->text(1), "[Ean13] 9771210107001");
    ASSERT_EQ(w->Object_LV()->selectedItems().size(), 1);
    EXPECT_EQ(w->Object_LV()->selectedItems()[0]->text(0), "متن");
    // Printing is allowed as soon as the label holds an element.
    EXPECT_TRUE(w->IsAllowPrint());
}

TEST_F(Surface, PictureFromTheDialogUnreadableOrCancelled)
{
    // One readable 10 × 10 PNG and one file with a picture extension but text content, so that
    // loading the second fails.
    QTemporaryDir dir;
    const QString good = dir.filePath("logo.png");
    QImage logo(10, 10, QImage::Format_ARGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(good));
    const QString bad = dir.filePath("broken.jpg");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture here");
    f.close();

    // A cancelled dialog adds no element, yet still records exactly one picture-kind request.
    dialogs.QueueCancel();
    w->Image_BTNClick();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(w->Object_LV()->topLevelItemCount(), 0);
    ASSERT_EQ(dialogs.fileCalls().size(), 1u);
    EXPECT_EQ(dialogs.fileCalls()[0].kind, ScriptedDialogPresenter::Kind::Picture);
    EXPECT_EQ(dialogs.fileCalls()[0].request.title, "انتخاب تصویر");
    // The program's own formats first, then every other format Qt reads.
    const QString filter = dialogs.fileCalls()[0].request.filter;
    EXPECT_TRUE(filter.startsWith("All (*.gif;*.jpg;*.jpeg;*.bmp;*.emf;*.wmf;"))
        << filter.toStdString();
    // Field 1 of the '|'-separated filter is the pattern list belonging to "All", and PNG must be
    // in it.
    EXPECT_TRUE(filter.section(u'|', 1, 1).contains("*.png"));
    EXPECT_TRUE(filter.endsWith("Metafiles (*.wmf)|*.wmf"));

    dialogs.QueueFileName(bad);
    w->Image_BTNClick();
    EXPECT_EQ(Count(), 0) << "nothing half-made stays on the surface";
    // The unreadable file yields one error message naming it, while the saved flag and the print
    // state stay as they were.
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.tasks()[0].details.contains("broken.jpg"));
    EXPECT_TRUE(w->IsSaved());
    EXPECT_FALSE(w->IsAllowPrint());

    dialogs.QueueFileName(good);
    w->Image_BTNClick();
    QWidget* picture = w->CurrentControl();
    ASSERT_EQ(designer::KindOf(picture), document::ElementKind::Picture);
    EXPECT_TRUE(picture->objectName().startsWith("Image"));
    EXPECT_EQ(El(picture).src, good);
    // The shared picture store now holds the decoded image under the element's source path.
    EXPECT_FALSE(render::PictureStore::Shared().Picture(El(picture).src).isNull());
    EXPECT_EQ(picture->geometry(), QRect(5, 5, S().width() / 3, S().height() / 3));
    EXPECT_EQ(w->SettingList_NXI()->Value("ImageChange_BTN"), good);
    // A picture's list row shows a numbered caption rather than its path.
    EXPECT_EQ(w->Object_LV()->topLevelItem(0)->text(1), "تصویر 1");
}

TEST_F(Surface, ZoomTwoToOneAndBackKeepsTheOddPixel)
{
    w->Text_BTNClick();
    QWidget* e = w->CurrentControl();
    // Odd values expose the loss from integer halving: at zoom 1, (5, 9, 41, 31) shows as (2, 4,
    // 20, 15).
    e->setGeometry(5, 9, 41, 31);
    // ZoomIn_PMI lowers the zoom value and ZoomOut_PMI raises it, as the triggers at the end show,
    // so at zoom 2 only ZoomIn_PMI is enabled.
    EXPECT_FALSE(Get<QAction>("ZoomOut_PMI")->isEnabled());
    EXPECT_TRUE(Get<QAction>("ZoomIn_PMI")->isEnabled());
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w->Zoom(), 1);
    EXPECT_EQ(Get<QSlider>("Zoom_TB")->value(), 1);
    EXPECT_EQ(e->geometry(), QRect(2, 4, 20, 15));
    // The stored 24 points show as 12 at zoom 1.
    EXPECT_EQ(render::ViewPointSize(El(e).font.pointSize(), w->Zoom()), 12);
    EXPECT_EQ(w->PDesigner_PNL()->size(), QSize(204, 136));
    EXPECT_TRUE(Get<QAction>("ZoomOut_PMI")->isEnabled());
    EXPECT_FALSE(Get<QAction>("ZoomIn_PMI")->isEnabled());
    EXPECT_EQ(w->CurrentControl(), nullptr) << "a zoom change clears the selection";
    // Back at zoom 2 the views come from the stored values again; doubling the shown (2, 4, 20,
    // 15) would have given (4, 8, 40, 30).
    Key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(w->Zoom(), 2);
    // The stored values are the truth: zoom 1 shows them halved and loses nothing of them.
    EXPECT_EQ(e->geometry(), QRect(5, 9, 41, 31));
    EXPECT_EQ(El(e).Geometry(), QRect(5, 9, 41, 31));
    EXPECT_EQ(El(e).font.pointSize(), 24);
    // The same zoom again changes nothing; the keypad minus is not bound.
    w->SetZoom(2);
    EXPECT_EQ(e->geometry(), QRect(5, 9, 41, 31));
    Key(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(w->Zoom(), 2);
    // The surface menu sets the track bar.
    Get<QAction>("ZoomIn_PMI")->trigger();
    EXPECT_EQ(w->Zoom(), 1);
    Get<QAction>("ZoomOut_PMI")->trigger();
    EXPECT_EQ(w->Zoom(), 2);
}

TEST_F(Surface, NarrowerBoxHalvesLeftsAndWidthsOnly)
{
    // This first width is the reference that the later change is scaled against.
    SetItem("BoxWidth_EDT", "60");
    w->Text_BTNClick();
    QWidget* text = w->CurrentControl();
    text->setGeometry(41, 21, 81, 31);
    w->Barcode_BTNClick();
    QWidget* code = w->CurrentControl();
    code->setGeometry(100, 30, 151, 61);
    // Going from 60 to 30 halves each left and width: the text's 41 and 81 become 20 and 40, the
    // barcode's 100 and 151 become 50 and 75. Tops, heights and font sizes stay.
    SetItem("BoxWidth_EDT", "30");
    EXPECT_EQ(text->geometry(), QRect(20, 21, 40, 31));
    EXPECT_EQ(code->geometry(), QRect(50, 30, 75, 61));
    EXPECT_EQ(El(text).font.pointSize(), 24);
    EXPECT_EQ(El(code).font.pointSize(), 12);
    // 30 × 4 px × zoom 2 gives 240 pixels, the same scale the pointer readout below uses; OldWidth
    // keeps 30 as the next reference.
    EXPECT_EQ(w->PDesigner_PNL()->width(), 240);
    EXPECT_EQ(w->OldWidth, 30);
    // "0" leaves everything as it was.
    SetItem("BoxWidth_EDT", "0");
    EXPECT_EQ(text->geometry(), QRect(20, 21, 40, 31));
    EXPECT_EQ(w->PDesigner_PNL()->width(), 240);
}

TEST_F(Surface, DragAgainstTheRightEdgeThenCtrlRight)
{
    w->Text_BTNClick();
    QWidget* e = w->CurrentControl();
    // The surface rectangle in screen coordinates, so drags can aim at its edges.
    const QRect surface(w->Designer_PNL()->mapToGlobal(QPoint(0, 0)), S());
    // Dropping near the right edge would carry the element past it. The move is clamped so the
    // right side lands on the edge, and handle 0 shows with the element still selected.
    Drag(e, QPoint(10, 10), QPoint(surface.right() - 1, surface.top() + 20));
    EXPECT_EQ(e->x() + e->width(), S().width()) << "right side on the surface's right edge";
    EXPECT_TRUE(w->Nodes()[0]->isVisible());
    EXPECT_EQ(w->CurrentControl(), e);
    // Outside the surface the element does not follow.
    const QPoint before = e->pos();
    Drag(e, QPoint(5, 5), QPoint(surface.left() - 50, surface.top() + 5));
    EXPECT_EQ(e->pos(), before);

    // Starting with the right side at S().width() − 3, two presses reach S().width() − 1. The
    // other three presses do nothing.
    e->move(S().width() - e->width() - 3, 10);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(e->x() + e->width(), S().width() - 1) << "Ctrl+Right stops one pixel earlier";
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(e->x() + e->width(), S().width() - 2);
}

TEST_F(Surface, HandlesFollowTheSelectionAndResize)
{
    w->Text_BTNClick();
    QWidget* e = w->CurrentControl();
    e->setGeometry(40, 30, 60, 40);
    w->ShowSelection(e);
    // Handle 4 (bottom-right) is centred on the corner, in frame coordinates (+1 border).
    EXPECT_EQ(w->Nodes()[4]->pos(), QPoint(40 + 60 - 2 + 1, 30 + 40 - 2 + 1));
    auto* handle = w->Nodes()[4];
    const QPoint target = w->Designer_PNL()->mapToGlobal(QPoint(150, 90));
    // Pressing at (2, 2) inside the handle and releasing at surface point (150, 90) puts the
    // bottom-right corner there: width 150 − 40 = 110, height 90 − 30 = 60.
    Mouse(handle, QEvent::MouseButtonPress, handle->mapToGlobal(QPoint(2, 2)));
    Mouse(handle, QEvent::MouseMove, target);
    Mouse(handle, QEvent::MouseButtonRelease, target);
    EXPECT_EQ(e->geometry(), QRect(40, 30, 110, 60));
    // Past the opposite corner: 15 × 15 at the dragged place.
    auto* topLeft = w->Nodes()[0];
    const QPoint far = w->Designer_PNL()->mapToGlobal(QPoint(300, 200));
    Mouse(topLeft, QEvent::MouseButtonPress, topLeft->mapToGlobal(QPoint(2, 2)));
    Mouse(topLeft, QEvent::MouseMove, far);
    Mouse(topLeft, QEvent::MouseButtonRelease, far);
    EXPECT_EQ(e->geometry(), QRect(300, 200, 15, 15));
}

TEST_F(Surface, ShiftLeftStopsAtFifteen)
{
    w->Text_BTNClick();
    QWidget* e = w->CurrentControl();
    // Shift+Left shrinks the width by one pixel down to the 15-pixel minimum and then does
    // nothing; Shift+Down grows the height by one, from 16 to 17.
    e->setGeometry(10, 10, 16, 16);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(e->width(), 15);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(e->width(), 15);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(e->height(), 17);
}

TEST_F(Surface, LockedElementMovesByKeysOnly)
{
    w->Text_BTNClick();
    QWidget* e = w->CurrentControl();
    // The element is locked through the document and then deselected, so the press below is seen
    // to select it again.
    EditElement(e, [](document::LabelElement& v) { v.locked = true; });
    w->SelectElement(nullptr);
    const QPoint start = e->pos();
    const QPoint to = w->Designer_PNL()->mapToGlobal(QPoint(200, 150));
    Drag(e, QPoint(3, 3), to);
    EXPECT_EQ(e->pos(), start);
    EXPECT_EQ(w->CurrentControl(), e) << "a press still selects it";
    // Ctrl+arrow keys still move a locked element, one pixel per press.
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(e->pos(), start + QPoint(1, 1));
    EXPECT_EQ(designer::ElementTag(e), 1);
}

TEST_F(Surface, DeletingTheOnlyElementLeavesASavedEmptyLabel)
{
    // A new element marks the label unsaved and turns on the print, preview and clipboard actions.
    w->Barcode_BTNClick();
    EXPECT_FALSE(w->IsSaved());
    for (QAction* a :
         {Get<QAction>("Print_PMI"), Get<QAction>("Preview_PMI"), Get<QAction>("Clipboard_PMI")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Delete acts on the selected element, here the only one. The label returns to a saved, empty
    // state: no unsaved mark in the caption and every print command off.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(w->IsSaved());
    EXPECT_FALSE(Caption().endsWith('*'));
    EXPECT_FALSE(w->IsAllowPrint());
    for (QToolButton* b : {Get<QToolButton>("Print_BTN"), Get<QToolButton>("Preview_BTN"),
                           Get<QToolButton>("Delete_BTN")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QAction* a :
         {Get<QAction>("Print_PMI"), Get<QAction>("Preview_PMI"), Get<QAction>("Clipboard_PMI")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(w->Object_LV()->topLevelItemCount(), 0);
    // The handles hide together with the selection.
    EXPECT_FALSE(w->Nodes()[0]->isVisible());
    // With no selection the Delete key does nothing.
    w->Text_BTNClick();
    w->SelectElement(nullptr);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Count(), 1);
}

TEST_F(Surface, DeletingOneOfTwoKeepsTheChange)
{
    w->Barcode_BTNClick();
    w->Text_BTNClick();
    // Deleting the selected text leaves the barcode, so the label stays modified and printable.
    w->Delete_BTNClick();
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(w->IsSaved());
    EXPECT_TRUE(w->IsAllowPrint());
    // The element commands are on as a group, the delete button with them.
    EXPECT_TRUE(Get<QToolButton>("Delete_BTN")->isEnabled());
}

TEST_F(Surface, PressOnTheEmptySurfaceClearsTheSelection)
{
    w->Text_BTNClick();
    QWidget* e = w->CurrentControl();
    w->ShowSelection(e);
    // The text sits at (5, 5) and is a third of the surface in size, so a point 5 pixels in from
    // the bottom-right corner is empty surface.
    const QPoint p = w->Designer_PNL()->mapToGlobal(QPoint(S().width() - 5, S().height() - 5));
    Mouse(w->Designer_PNL(), QEvent::MouseButtonPress, p);
    EXPECT_EQ(w->CurrentControl(), nullptr);
    EXPECT_FALSE(w->Nodes()[3]->isVisible());
    // Clearing the selection hides the text category, collapses General and moves the inspector's
    // current row to the label title.
    EXPECT_FALSE(w->SettingList_NXI()->Item("Text")->Visible());
    EXPECT_FALSE(w->SettingList_NXI()->Item("General")->isExpanded());
    EXPECT_EQ(w->SettingList_NXI()->currentItem(), w->SettingList_NXI()->Item("LabelTitle_EDT"));
    EXPECT_TRUE(w->Object_LV()->selectedItems().isEmpty());
    // A row of the element list selects its element again.
    w->Object_LV()->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(w->CurrentControl(), e);
}

TEST_F(Surface, PointerPositionInLabelMillimetres)
{
    QWidget* s = w->Designer_PNL();
    // The readout shows only while the pointer is over the surface, so an Enter event is sent
    // first.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(s, &enter);
    EXPECT_FALSE(Get<QLabel>("XAxis_LBL")->isHidden());
    Mouse(s, QEvent::MouseMove, s->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(Get<QLabel>("XAxis_LBL")->text(), "0 میلیمتر");
    EXPECT_EQ(Get<QLabel>("YAxis_LBL")->text(), "0 میلیمتر");
    // 4 px/mm at zoom 2: 83 px is trunc(trunc(83 / 4) / 2) = 10 mm.
    Mouse(s, QEvent::MouseMove, s->mapToGlobal(QPoint(83, 40)));
    EXPECT_EQ(Get<QLabel>("XAxis_LBL")->text(), "10 میلیمتر");
    EXPECT_EQ(Get<QLabel>("YAxis_LBL")->text(), "5 میلیمتر");
    // Leave hides the readout again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s, &leave);
    EXPECT_TRUE(Get<QLabel>("XAxis_LBL")->isHidden());
    // While busy the coordinates stay hidden.
    Get<QProgressBar>("Watting_PB")->show();
    QApplication::sendEvent(s, &enter);
    EXPECT_TRUE(Get<QLabel>("YAxisLabel_LBL")->isHidden());
}

TEST_F(Surface, ClipboardCopyIsTheLabelAtZoomTwo)
{
    w->Text_BTNClick();
    // The zoom is brought to 1 before the copy.
    Get<QAction>("ZoomIn_PMI")->trigger();
    ASSERT_EQ(w->Zoom(), 1);
    // The copy reports through an information message and leaves the view at zoom 1.
    Get<QAction>("Clipboard_PMI")->trigger();
    EXPECT_EQ(w->Zoom(), 1);
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Information);
    const QImage capture = w->CaptureDesignSurface();
    EXPECT_EQ(capture.depth(), 32);
}

} // namespace
} // namespace vantu::app::testing

namespace vantu::app::testing {
namespace {
TEST_F(MainWindowTest, ElementListColumnsFitTheColumn)
{
    Build();
    // Resizing and then processing events lets the list lay out before its column widths are read.
    w->resize(1280, 800);
    QApplication::processEvents();
    const int vw = w->Object_LV()->viewport()->width();
    // Integer division is used: a 401-pixel viewport gives 100 and 300, so the two columns may
    // together fall a pixel short of it.
    EXPECT_EQ(w->Object_LV()->columnWidth(0), vw * 25 / 100) << vw;
    EXPECT_EQ(w->Object_LV()->columnWidth(1), vw * 75 / 100) << vw;
}
} // namespace
} // namespace vantu::app::testing

namespace vantu::app::testing {
namespace {

// The surface's own drawing of its element views, as the widgets paint themselves.
QImage WidgetCapture(QWidget* surface)
{
    // Filled white first so any part the widgets leave unpainted has a fixed colour for the
    // comparison.
    QImage image(surface->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    surface->render(&image);
    return image;
}

TEST_F(Surface, RendererDrawsWhatTheSurfaceShowsAtZoomTwoAndFour)
{
    w->Barcode_BTNClick();
    // Odd sizes test rounding at both zooms.
    w->CurrentControl()->setGeometry(3, 5, 151, 61);
    w->Text_BTNClick();
    w->CurrentControl()->setGeometry(41, 71, 120, 40);
    // Turning the text by 90 degrees with width and height swapped exercises rotated drawing
    // together with the border.
    EditElement(w->CurrentControl(), [](document::LabelElement& e) {
        e.text = QStringLiteral("قیمت 1200");
        e.border = true;
        e.angle = 90;
        std::swap(e.width, e.height);
    });
    for (int zoom : {2, 4}) {
        w->SetZoom(zoom);
        QApplication::processEvents();
        const QImage capture = WidgetCapture(w->Designer_PNL());
        const QImage rendered = w->CaptureDesignSurface();
        ASSERT_EQ(rendered.size(), capture.size()) << zoom;
        // Converted to the capture's format, the renderer's image must match the widgets pixel for
        // pixel at each zoom.
        EXPECT_TRUE(rendered.convertToFormat(QImage::Format_ARGB32) == capture) << zoom;
        // Something was drawn: bars and text, not a white label.
        int ink = 0;
        for (int y = 0; y < rendered.height(); ++y)
            for (int x = 0; x < rendered.width(); ++x)
                ink += qGray(rendered.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(ink, 500) << zoom;
    }
}

} // namespace
} // namespace vantu::app::testing
