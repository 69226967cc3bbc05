/*
 * Hands out one shared set of Qt-backed presenters as a Services value; each object is a
 * function-local static, built on the first call and reused by every later one.
 */
#include "app/Services.h"

#include "app/CalibrationDialog.h"
#include "app/DialogSeams.h"
#include "app/MessageWidgets.h"
#include "app/PrintSeams.h"
#include "import/dialog/Imports_UNT.h"
#include "wizard/WizardPresenter.h"

namespace vantu::app {

Services QtServices()
{
    static QtMessagePresenter messages;
    static QtDialogPresenter dialogs;
    static wizard::QtWizardPresenter wizard;
    static import::dialog::QtImportDialogPresenter importDialog;
    // Declared after messages and dialogs, so both exist before the print target is built on them.
    static QtPrintTarget printTarget(messages, dialogs);
    Services s;
    s.messages = &messages;
    s.dialogs = &dialogs;
    s.wizard = &wizard;
    s.importDialog = &importDialog;
    s.printTarget = &printTarget;
    s.calibratePrinter = [](QWidget* parent, const document::PageSettings& sheet) {
        TCalibration_FRM dialog(QtCalibrationHooks(sheet), parent);
        dialog.exec();
    };
    return s;
}

} // namespace vantu::app
