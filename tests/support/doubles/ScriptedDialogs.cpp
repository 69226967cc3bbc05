/*
 * A dialog presenter double: it answers from prepared queues instead of showing dialogs, and
 * records every request so tests can check it later.
 */
#include "support/doubles/ScriptedDialogs.h"

namespace vantu::app {

QString ScriptedDialogPresenter::NextFile(Kind kind, const FileDialogRequest& request)
{
    // Each call is logged before it is answered, so requests are recorded even after the script
    // runs out. An empty queue answers with an empty path, like a cancelled dialog. All three file
    // kinds share one queue, consumed in call order.
    fileCalls_.push_back({kind, request});
    if (files_.empty())
        return {};
    QString path = files_.front();
    files_.pop_front();
    return path;
}

QString ScriptedDialogPresenter::AskOpenFile(QWidget*, const FileDialogRequest& request)
{
    return NextFile(Kind::Open, request);
}

QString ScriptedDialogPresenter::AskSaveFile(QWidget*, const FileDialogRequest& request)
{
    return NextFile(Kind::Save, request);
}

QString ScriptedDialogPresenter::AskPictureFile(QWidget*, const FileDialogRequest& request)
{
    return NextFile(Kind::Picture, request);
}

std::optional<FontChoice> ScriptedDialogPresenter::AskFont(QWidget*, const FontChoice& initial)
{
    fontCalls_.push_back(initial);
    // An empty font queue yields nullopt, the cancelled case.
    if (fonts_.empty())
        return std::nullopt;
    std::optional<FontChoice> choice = fonts_.front();
    fonts_.pop_front();
    return choice;
}

} // namespace vantu::app
