#pragma once
// A main window built offscreen with a round document scale, scripted messages, dialogs,
// wizard, import dialog and printer, and no pauses, so that no test waits for a person.
#include "app/BarCode_UNT.h"
#include "app/Message_UNT.h"
#include "app/StartUp.h"
#include "designer/ElementList.h"
#include "designer/ElementView.h"
#include "designer/Inspector.h"
#include "designer/PixelMMConverter.h"
#include "designer/Ruler_UNT.h"
#include "support/doubles/ScriptedDialogs.h"
#include "support/doubles/ScriptedImportDialog.h"
#include "support/doubles/ScriptedMessages.h"
#include "support/doubles/ScriptedPrintTarget.h"
#include "support/doubles/ScriptedWizard.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::app::testing {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
        services = QtServices();
        services.messages = &messages;
        services.dialogs = &dialogs;
        services.wizard = &wizards;
        services.importDialog = &imports;
        services.printTarget = &printer;
        // A round scale keeps the figures of the tests easy to check.
        services.scale = document::DocumentScale{4.0, 4.0};
        services.timings = StartUpTimings{0, 0, 0};
        // The designer's settings stay in the test's own folder.
        services.settingsFile = settingsDir.filePath(QStringLiteral("designer.ini"));
    }

    ~MainWindowTest() override
    {
        if (w)
            w->IsShowWizard = true;
        w.reset();
    }

    // Builds the window; shown windows have had their first show (a new document).
    void Build(bool show = true)
    {
        w = std::make_unique<TBarcode_FRM>(services);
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
        // Commands a key starts run once its event is over.
        QApplication::processEvents();
    }

    static void Mouse(QWidget* target, QEvent::Type type, const QPoint& global,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF local = target->mapFromGlobal(QPointF(global));
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent e(type, local, QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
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

    // A component of the window, found by its name as the user's tools would.
    template <typename T = QWidget> T* Get(const char* name) const
    {
        T* found = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // An inspector value written and then handled as a change, as the wizard's values are.
    void SetItem(const QString& name, const QString& value)
    {
        w->SettingList_NXI()->SetValue(name, value);
        w->SettingList_NXIChange(w->SettingList_NXI()->Item(name), value);
    }

    // The model's value of an element on the surface.
    const document::LabelElement& El(const QWidget* view) const
    {
        static const document::LabelElement none;
        const document::LabelElement* e = w->ElementOf(view);
        EXPECT_NE(e, nullptr) << "not an element of the active set";
        return e ? *e : none;
    }
    // Changes an element's value in the model, as a command would.
    template <typename Change> void EditElement(const QWidget* view, Change change)
    {
        document::LabelElement e = El(view);
        change(e);
        w->CommitElement(e);
    }
    // The document as the Save command would write it now; every tree asked for stays valid
    // until the test ends.
    const document::LabelDocument& Xml()
    {
        trees_.push_back(std::make_unique<document::LabelDocument>());
        trees_.back()->LoadXml(w->Current_Doc_XML().ToXml());
        return *trees_.back();
    }
    pugi::xml_node ActiveSetNode() { return Xml().setNode(w->ActiveSetName()); }

    ScriptedMessagePresenter messages;
    ScriptedDialogPresenter dialogs;
    // Closed, unless a test queues values.
    wizard::ScriptedWizardPresenter wizards;
    import::dialog::ScriptedImportDialogPresenter imports;
    ScriptedPrintTarget printer;
    // What Build hands the window; tests may change it first.
    QTemporaryDir settingsDir;
    Services services;
    std::unique_ptr<TBarcode_FRM> w;
    int wizardRuns = 0;
    int saveRuns = 0;
    QStringList opened;

private:
    std::vector<std::unique_ptr<document::LabelDocument>> trees_;
};

} // namespace vantu::app::testing
