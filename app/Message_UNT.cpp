/*
 * Turns the program's message calls into TaskMessage, FlashNotice and BalloonHint records and
 * hands them to a MessagePresenter. ShowTaskMessage is the hub: it fills the captions, icon, sound
 * and button list from the button set and the kind, shows the dialog, and maps the pressed
 * identifier back to a ModalResult, falling back to the set's cancel result. The dialog, save and
 * fatal helpers are fixed calls into it, while the flash and balloon helpers build their records
 * and call the presenter directly.
 */
#include "app/Message_UNT.h"

#include <QWidget>

namespace vantu::app {
namespace {

MessageButton Button(int index, QStringView caption, ModalResult result)
{
    // Identifiers count up from kFirstButtonId, so index 1 becomes identifier 101.
    return MessageButton{kFirstButtonId + index, caption.toString(), result};
}

} // namespace

// The order here is the order in the dialog, and the identifiers follow it, so a defaultButton of
// 2 passed to ShowTaskMessage selects the second entry.
std::vector<MessageButton> ButtonsOf(ButtonSet buttonSet)
{
    using R = ModalResult;
    switch (buttonSet) {
    case ButtonSet::Ok:
        return {Button(0, kButtonOk, R::Ok)};
    case ButtonSet::CancelOk:
        return {Button(0, kButtonCancel, R::Cancel), Button(1, kButtonOk, R::Ok)};
    case ButtonSet::NoYes:
        return {Button(0, kButtonNo, R::No), Button(1, kButtonYes, R::Yes)};
    case ButtonSet::CancelNoYes:
        return {Button(0, kButtonCancel, R::Cancel), Button(1, kButtonNo, R::No),
                Button(2, kButtonYes, R::Yes)};
    case ButtonSet::CancelRetry:
        return {Button(0, kButtonCancel, R::Cancel), Button(1, kButtonRetry, R::Retry)};
    case ButtonSet::AbortRetryIgnore:
        return {Button(0, kButtonAbort, R::Abort), Button(1, kButtonRetry, R::Retry),
                Button(2, kButtonIgnore, R::Ignore)};
    }
    // An unknown set still needs a way out: the plain OK button.
    return {Button(0, kButtonOk, R::Ok)};
}

// The result for a dialog closed without a button: Cancel where the set has a Cancel button,
// otherwise No or Ignore, and Ok for the Ok set and for unknown sets.
ModalResult CancelResultOf(ButtonSet buttonSet)
{
    switch (buttonSet) {
    case ButtonSet::CancelOk:
    case ButtonSet::CancelNoYes:
    case ButtonSet::CancelRetry:
        return ModalResult::Cancel;
    case ButtonSet::NoYes:
        return ModalResult::No;
    case ButtonSet::AbortRetryIgnore:
        return ModalResult::Ignore;
    case ButtonSet::Ok:
        break;
    }
    return ModalResult::Ok;
}

MessageIcon IconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return MessageIcon::Information;
    case MessageKind::Warning:
        return MessageIcon::Warning;
    case MessageKind::Error:
        return MessageIcon::Error;
    case MessageKind::Question:
        return MessageIcon::Question;
    }
    return MessageIcon::Default;
}

// Kinds outside the enumerators get the asterisk, since MessageKind accepts plain integers.
SystemSound SoundOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return SystemSound::Asterisk;
    case MessageKind::Warning:
        return SystemSound::Exclamation;
    case MessageKind::Error:
        return SystemSound::Hand;
    case MessageKind::Question:
        return SystemSound::Question;
    }
    return SystemSound::Asterisk;
}

ModalResult ShowTaskMessage(MessagePresenter& presenter, const QString& title,
                            const QString& instruction, const QString& content, int helpContext,
                            bool showCheckBox, int defaultButton, ButtonSet buttonSet,
                            MessageKind kind, const QString& details, bool& checkBoxState)
{
    TaskMessage message;
    message.title = title.isEmpty() ? QStringLiteral(" ") : title;
    message.instruction = instruction;
    message.content = content;
    message.details = details;
    message.helpContext = helpContext;
    message.checkBoxText = showCheckBox ? kDontAskAgainText.toString() : QString();
    // A caller's 1-based button position becomes an identifier: 1 gives 100, the first button,
    // while 0 gives 99, which no button has, so no button is default.
    message.defaultButton = defaultButton + 99;
    message.kind = kind;
    message.buttonSet = buttonSet;
    message.icon = IconOf(kind);
    message.sound = SoundOf(kind);
    message.buttons = ButtonsOf(buttonSet);
    message.expandCaption = kExpandDetailsCaption.toString();
    message.collapseCaption = kCollapseDetailsCaption.toString();

    const TaskAnswer answer = presenter.ShowTask(message);
    // Without a check box the state is always false, whatever the presenter reports.
    checkBoxState = showCheckBox && answer.checked;

    // The single OK button answers OK however the dialog is closed.
    if (buttonSet == ButtonSet::Ok)
        return ModalResult::Ok;
    // An identifier that is not in the list falls through to the cancel result, just as a close
    // without any button does.
    if (answer.pressedId) {
        for (const MessageButton& button : message.buttons) {
            if (button.id == *answer.pressedId)
                return button.result;
        }
    }
    return CancelResultOf(buttonSet);
}

ModalResult ShowTaskMessage(MessagePresenter& presenter, const QString& title,
                            const QString& instruction, const QString& content, int helpContext,
                            bool showCheckBox, int defaultButton, ButtonSet buttonSet,
                            MessageKind kind, const QString& details)
{
    bool ignored = false;
    return ShowTaskMessage(presenter, title, instruction, content, helpContext, showCheckBox,
                           defaultButton, buttonSet, kind, details, ignored);
}

void ShowMessageDialog(MessagePresenter& presenter, const QString& instruction,
                       const QString& content, MessageKind kind, const QString& details)
{
    ShowTaskMessage(presenter, kMakerLine.toString(), instruction, content, 0, false, 0,
                    ButtonSet::Ok, kind, details);
}

ModalResult AskSaveChanges(MessagePresenter& presenter, const QString& documentName)
{
    // An empty name selects the unnamed text; otherwise the name fills %1.
    const QString content = documentName.isEmpty()
                                ? kSaveChangesUnnamedContent.toString()
                                : kSaveChangesNamedContent.toString().arg(documentName);
    return ShowTaskMessage(presenter, kMakerLine.toString(), kSaveChangesInstruction.toString(),
                           content, 0, false, 0, ButtonSet::CancelNoYes, MessageKind::Question,
                           QString());
}

void ShowFatalError(MessagePresenter& presenter, const QString& details)
{
    ShowTaskMessage(presenter, kMakerLine.toString(), kFatalInstruction.toString(),
                    kFatalContent.toString(), 0, false, 0, ButtonSet::Ok, MessageKind::Error,
                    details);
}

bool ShowFlashNotice(MessagePresenter& presenter, const QString& text)
{
    FlashNotice notice;
    notice.caption = kFlashCaption.toString();
    notice.text = text;
    presenter.ShowFlash(notice);
    // Always true; the notice closes itself later.
    return true;
}

void ShowBalloonHint(MessagePresenter& presenter, QWidget* control, int kind, const QString& title,
                     const QString& text)
{
    if (!control)
        return;
    BalloonHint hint;
    hint.control = control;
    hint.kind = kind;
    hint.title = title;
    hint.text = text;
    // The double modulo keeps the case within 0..3 even for negative kinds: kind -3 gives 1,
    // information, and kinds 0 and 4 give no icon.
    switch (((kind % 4) + 4) % 4) {
    case 1:
        hint.icon = MessageIcon::Information;
        break;
    case 2:
        hint.icon = MessageIcon::Warning;
        break;
    case 3:
        hint.icon = MessageIcon::Error;
        break;
    default:
        hint.icon = MessageIcon::Default;
        break;
    }
    // Only kind 4 is silent; every other kind, even 0 or 8, plays the exclamation.
    hint.sound = kind == 4 ? SystemSound::None : SystemSound::Exclamation;
    // The position is mapped now, so a later move of the control does not move the balloon.
    hint.position = control->mapToGlobal(QPoint(20, control->height()));
    presenter.ShowBalloon(hint);
}

} // namespace vantu::app
