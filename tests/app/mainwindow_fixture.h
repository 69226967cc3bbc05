#pragma once
// A main window built offscreen with a fixed screen scale, scripted message and file
// dialogs, and no pauses, so that no test waits for a person.
#include "app/BarCode_UNT.h"
#include "app/DialogSeams.h"
#include "app/MessageScripted.h"
#include "app/Message_UNT.h"
#include "app/StartUp.h"
#include "designer/PixelMMConverter.h"
#include "wizard/WizardPresenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::app::testing {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : messageGuard_(messages), dialogGuard_(dialogs), wizardGuard_(wizards)
    {
        designer::ScreenScale::PixelsPerMM_H = 4.0f;
        designer::ScreenScale::PixelsPerMM_W = 4.0f;
        Timings().splashMs = 0;
        Timings().pauseMs = 0;
    }

    ~MainWindowTest() override
    {
        if (w)
            w->IsShowWizard = true;
        w.reset();
        Timings() = StartUpTimings();
    }

    // Builds the window; shown windows have had their first show (a new document).
    void Build(bool show = true)
    {
        w = std::make_unique<TBarcode_FRM>(false);
        w->OnWizard = [this] { ++wizardRuns; };
        w->OnSaveCommand = [this] { ++saveRuns; };
        w->OnOpenDocumentFile = [this](const QString& path) { opened << path; };
        // The first activation's New command is tested on its own.
        w->IsShowWizard = true;
        if (show) {
            w->show();
            QApplication::processEvents();
        }
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == w.get() ? focus : w.get();
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &press);
    }

    static void Mouse(QWidget* target, QEvent::Type type, const QPoint& global,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF local = target->mapFromGlobal(QPointF(global));
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent e(type, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

    // Presses on an element, moves the pointer to `to` (screen) and releases.
    void Drag(QWidget* element, const QPoint& fromLocal, const QPoint& toGlobal)
    {
        const QPoint from = element->mapToGlobal(fromLocal);
        Mouse(element, QEvent::MouseButtonPress, from);
        Mouse(element, QEvent::MouseMove, toGlobal);
        Mouse(element, QEvent::MouseButtonRelease, toGlobal);
    }

    QString Caption() const { return w->windowTitle(); }

    ScriptedMessagePresenter messages;
    ScriptedDialogPresenter dialogs;
    // Closed, unless a test queues values.
    wizard::ScriptedWizardPresenter wizards;
    std::unique_ptr<TBarcode_FRM> w;
    int wizardRuns = 0;
    int saveRuns = 0;
    QStringList opened;

private:
    ScopedMessagePresenter messageGuard_;
    ScopedDialogPresenter dialogGuard_;
    wizard::ScopedWizardPresenter wizardGuard_;
};

} // namespace vantu::app::testing
