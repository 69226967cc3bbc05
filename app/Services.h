#pragma once
// Everything the main window asks of the world outside it, in one value: the message dialogs,
// the file, picture and font dialogs, the new-label wizard, the import dialog, the printer
// and preview, the document's scale and the pauses. The program passes Qt's dialogs; tests
// pass scripted ones that answer instead of a person.
#include "document/LabelModel.h"

#include <functional>

class QWidget;

namespace vantu::printing {
class TPrintTarget;
}
namespace vantu::wizard {
class WizardPresenter;
}
namespace vantu::import::dialog {
class ImportDialogPresenter;
}

namespace vantu::app {

class MessagePresenter;
class DialogPresenter;

// Waits of the start-up sequence and the language set-up; tests shorten them.
struct StartUpTimings {
    int splashMs = 3000;
    // Before the event loop, and before the New command of the first activation.
    int pauseMs = 500;
    // After the Persian regional settings are written, before the restart question.
    int languagePauseMs = 5000;
};

struct Services {
    MessagePresenter* messages = nullptr;
    DialogPresenter* dialogs = nullptr;
    wizard::WizardPresenter* wizard = nullptr;
    import::dialog::ImportDialogPresenter* importDialog = nullptr;
    printing::TPrintTarget* printTarget = nullptr;
    // The printer calibration dialog for the document's sheet (its calibration sheet is printed
    // on the document's paper).
    std::function<void(QWidget* parent, const document::PageSettings& sheet)> calibratePrinter;
    document::DocumentScale scale;
    StartUpTimings timings;
};

// Qt's dialogs, printer and preview, one set for the whole program.
Services QtServices();

} // namespace vantu::app
