/*
 * Runs the start-up sequence and guards event delivery. RunStartUp checks the language, builds the
 * main window, shows the splash, offers the document association, pauses and enters the event
 * loop; any exception along the way ends in the fatal-error message and exit code 1.
 * TVantuApplication sends each event through DeliverGuarded, which hands escaping exceptions to
 * the one stored handler.
 */
#include "app/StartUp.h"

#include "app/Language_UNT.h"

#include "app/BarCode_UNT.h"
#include "app/Message_UNT.h"
#include "app/Registry.h"
#include "app/Splash_UNT.h"
#include "document/ProgramInfo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <exception>

namespace vantu::app {

namespace {

UnhandledErrorHandler& Handler()
{
    // A function-local static, so the handler exists before any event is delivered and is shared
    // by every caller.
    static UnhandledErrorHandler handler;
    return handler;
}

} // namespace

namespace {

// Holds back a quit request that arrives during a pause, so that the pause can end at once
// and hand the request on to the event loop afterwards.
class QuitCatcher : public QObject {
public:
    bool caught = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the application's own quit event is swallowed; every other event passes on
        // untouched.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            caught = true;
            return true;
        }
        return false;
    }
};

} // namespace

void PumpMessagesFor(int ms, const std::function<qint64()>& elapsedMs)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QuitCatcher quit;
    app->installEventFilter(&quit);
    QElapsedTimer clock;
    clock.start();
    // A given elapsedMs replaces the steady clock, so a test can end the pause without waiting.
    const auto elapsed = [&] { return elapsedMs ? elapsedMs() : clock.elapsed(); };
    // Do-while: events are processed at least once even when ms is zero or negative, and each
    // processEvents call spends at most 10 ms.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (elapsed() < ms && !quit.caught);
    // The filter comes off before the quit is re-posted, so the new event reaches the event loop
    // instead of being caught again.
    app->removeEventFilter(&quit);
    if (quit.caught)
        QCoreApplication::postEvent(app, new QEvent(QEvent::Quit));
}

void SetUnhandledErrorHandler(UnhandledErrorHandler handler)
{
    Handler() = std::move(handler);
}

bool DeliverGuarded(const QObject* receiver, const std::function<bool()>& deliver)
{
    // Without a handler no try block is entered, so the exception propagates to the caller
    // unchanged.
    if (!Handler())
        return deliver();
    try {
        return deliver();
    } catch (const std::exception& e) {
        Handler()(receiver, QString::fromUtf8(e.what()));
    } catch (...) {
        Handler()(receiver, QStringLiteral("Unknown error"));
    }
    // Reached only after the handler has run: the event then counts as not handled.
    return false;
}

TVantuApplication::TVantuApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVantuApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded(receiver, [&] { return QApplication::notify(receiver, event); });
}

void CheckDocumentAssociation(const QString& programPath, MessagePresenter& messages)
{
    DocumentAssociations& associations = CurrentAssociations();
    // When asking first, a stored non-zero AssociationDeclined value ends the check before Decide
    // is consulted; otherwise only a Yes registers, and any other answer stores the refusal.
    if (associations.AsksFirst()) {
        const QString key = kProgramSettingsKey.toString();
        const QString declined = QStringLiteral("AssociationDeclined");
        const auto settings =
            CurrentRegistry().OpenKey(RegistryRoot::CurrentUser, key, RegistryAccess::ReadOnly);
        if (settings && settings->ReadInteger(declined).value_or(0) != 0)
            return;
        if (associations.Decide(programPath) != AssociationDecision::Register)
            return;
        const ModalResult answer = ShowTaskMessage(
            messages, kMakerLine.toString(), QStringLiteral("پرونده های برچسب"),
            QStringLiteral("پرونده های برچسب (.vlb) با برنامه دیگری باز نمی شوند. از این پس با "
                           "بارکد ساز وانتو باز شوند؟"),
            0, false, 0, ButtonSet::NoYes, MessageKind::Question, QString());
        if (answer != ModalResult::Yes) {
            if (auto remember = CurrentRegistry().OpenKey(RegistryRoot::CurrentUser, key,
                                                          RegistryAccess::ReadWrite, true))
                remember->WriteInteger(declined, 1);
            return;
        }
        associations.Register(programPath);
        return;
    }
    if (associations.Decide(programPath) == AssociationDecision::Register)
        associations.Register(programPath);
}

int RunStartUp(QApplication& app, const QStringList& arguments, const Services& services,
               const std::function<void(TBarcode_FRM&)>& onWindowCreated)
{
    try {
        RunLanguageCheck(*services.messages, services.timings.languagePauseMs);
        auto window = std::make_unique<TBarcode_FRM>(services);
        window->SetCommandLineDocument(arguments.value(0));
        if (onWindowCreated)
            onWindowCreated(*window);
        (new TSplash_FRM())->Execute(services.timings.splashMs);
        CheckDocumentAssociation(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                                 *services.messages);
        PumpMessagesFor(services.timings.pauseMs);
        window->showMaximized();
        window->activateWindow();
        const int code = app.exec();
        // The window is destroyed while the application object still exists.
        window.reset();
        return code;
    } catch (const std::exception& e) {
        ShowFatalError(*services.messages, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowFatalError(*services.messages, QStringLiteral("Unknown error"));
    }
    return 1;
}

} // namespace vantu::app
