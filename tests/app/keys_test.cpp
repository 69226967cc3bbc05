// Keyboard commands sent as real key events to the window, with real modal dialogs answered by
// key presses: a command that replaces the surface or opens a dialog must not free a widget
// that an event is still being delivered to.
#include "mainwindow_fixture.h"

#include "app/PrintSeams.h"

#include <QDialog>
#include <QTest>
#include <QSlider>
#include <QTimer>

namespace vantu::app::testing {
namespace {

class Keys : public MainWindowTest {
protected:
    // A window with two sets, the second with two elements; `printTarget` prints for it.
    void Prepare(printing::TPrintTarget& printTarget)
    {
        services.printTarget = &printTarget;
        Build();
        w->Barcode_BTNClick();
        w->NewSet_BTNClick();
        w->Text_BTNClick();
        w->Barcode_BTNClick();
        w->SetSaved(true);
    }

    // Answers the next modal dialog with Escape, as a person would; a dialog that never comes
    // is noticed rather than waited for.
    void EscapeNextModal()
    {
        escaped_ = false;
        auto* poll = new QTimer(w.get());
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, tries = 250]() mutable {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QTest::keyClick(modal, Qt::Key_Escape);
                escaped_ = true;
                poll->deleteLater();
            } else if (--tries == 0) {
                poll->deleteLater();
            }
        });
        poll->start();
    }

    // Presses on the label's empty corner, as the user clicks the surface first.
    void ClickSurface()
    {
        QWidget* surface = w->Designer_PNL();
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                          QPoint(surface->width() - 3, surface->height() - 3));
    }

    bool escaped_ = false;
};

TEST_F(Keys, CtrlPWithThePrintDialogEscapedLeavesAWorkingDesigner)
{
    QtPrintTarget qtPrinter(messages, dialogs);
    Prepare(qtPrinter);
    ClickSurface();
    EscapeNextModal();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_P,
                    Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(escaped_, 6000);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The designer goes on: the last set is shown and takes new elements and keys.
    EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 2);
    ClickSurface();
    w->Text_BTNClick();
    QWidget* text = w->CurrentControl();
    ASSERT_NE(text, nullptr);
    const QPoint before = text->pos();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(),
                    Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(text->pos(), before + QPoint(1, 0));
}

TEST_F(Keys, DocumentShortcutsReplacingTheSurfaceFromAnElementsKeyEvent)
{
    Prepare(printer);
    // The key arrives while an element holds the focus; New and Open replace every element.
    QWidget* element = designer::SurfaceElements(w->Designer_PNL()).value(0);
    ASSERT_NE(element, nullptr);
    element->setFocusPolicy(Qt::StrongFocus);
    element->setFocus();
    dialogs.QueueCancel();
    QTest::keyClick(element, Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_TRUE(designer::SurfaceElements(w->Designer_PNL()).isEmpty());
    // Delete from a key while the element being deleted has the focus.
    w->Barcode_BTNClick();
    QWidget* code = w->CurrentControl();
    code->setFocusPolicy(Qt::StrongFocus);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Delete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(designer::SurfaceElements(w->Designer_PNL()).isEmpty());
    EXPECT_EQ(w->CurrentControl(), nullptr);
}

// Ctrl and "+" zoom in whichever way the keyboard makes "+": with Shift on "=" too; Ctrl and
// "-" zoom out.
TEST_F(Keys, ZoomKeysAsTheKeyboardSendsThem)
{
    Prepare(printer);
    auto* zoom = w->findChild<QSlider*>(QStringLiteral("Zoom_TB"));
    ASSERT_NE(zoom, nullptr);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        int to;
    } rows[] = {
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 1, 2},
        {"Ctrl+Shift+=", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1, 2},
        {"Ctrl+Shift+= as a layout reports it", Qt::Key_Equal,
         Qt::ControlModifier | Qt::ShiftModifier, 1, 2},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 2, 1},
    };
    for (const auto& row : rows) {
        zoom->setValue(row.from);
        ClickSurface();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(),
                        row.key, row.modifiers);
        EXPECT_EQ(zoom->value(), row.to) << row.name;
    }
}

} // namespace
} // namespace vantu::app::testing
