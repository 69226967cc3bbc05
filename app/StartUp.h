#pragma once
// The program's entry steps and the application object that routes every error escaping an
// event handler to the main window's handler.
#include "app/Registry.h"
#include "app/Services.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantu::app {

// A pause that keeps the interface alive: dispatches window events until ms have passed,
// without sleeping between them. A quit request ends it at once and stays pending for the
// event loop.
// `elapsedMs` reads the time passed since the pause began (a steady clock unless given).
void PumpMessagesFor(int ms, const std::function<qint64()>& elapsedMs = {});

// The handler of errors that no command caught (sender, message). Installed by the main
// window when it is built.
using UnhandledErrorHandler = std::function<void(const QObject* sender, const QString& message)>;
void SetUnhandledErrorHandler(UnhandledErrorHandler handler);
// Runs deliver; an exception escaping it goes to the installed handler (false is returned).
// Without a handler the exception goes on.
bool DeliverGuarded(const QObject* receiver, const std::function<bool()>& deliver);

// The application object: every event delivery is guarded.
class TVantuApplication : public QApplication {
public:
    TVantuApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Registers the program for label documents when the current associations call for it. Where
// the desktop keeps the user's own choice, the user is asked first through `messages`; a "No"
// is kept in the registry layer and not asked again.
void CheckDocumentAssociation(const QString& programPath, MessagePresenter& messages);

// Where a declined offer is kept: under the current user, the value "AssociationDeclined".
inline constexpr QStringView kProgramSettingsKey = u"Software\\Vantu\\Barcode Maker";

class TBarcode_FRM;

// The start-up sequence after the application object exists: title, language check, main
// window, splash, association check, pause, event loop. `arguments` are the command-line
// arguments after the program name. Returns the exit code. Errors that escape it end in the
// fatal-error message. `onWindowCreated` lets tests watch the window.
int RunStartUp(QApplication& app, const QStringList& arguments,
               const Services& services = QtServices(),
               const std::function<void(TBarcode_FRM&)>& onWindowCreated = {});

} // namespace vantu::app
