#pragma once
// The shared message operations: task dialogs, the save question, the fatal start-up
// message, self-closing notices and balloon hints, each shown by the presenter it is given
// (MessagePresenter.h).
#include "app/MessagePresenter.h"
#include "app/MessageTexts.h"

#include <QString>
#include <vector>

class QWidget;

namespace vantu::app {

// The general task dialog. `defaultButton` is offset by 99 (callers pass 0: no default
// button). Returns the result of the pressed button, or the set's cancel result for Esc and
// the close box; `checkBoxState` is the check box's state (false when none was shown).
ModalResult ShowTaskMessage(MessagePresenter& presenter, const QString& title,
                            const QString& instruction, const QString& content, int helpContext,
                            bool showCheckBox, int defaultButton, ButtonSet buttonSet,
                            MessageKind kind, const QString& details, bool& checkBoxState);
ModalResult ShowTaskMessage(MessagePresenter& presenter, const QString& title,
                            const QString& instruction, const QString& content, int helpContext,
                            bool showCheckBox, int defaultButton, ButtonSet buttonSet,
                            MessageKind kind, const QString& details);

// A message with the maker line as title and the single OK button.
void ShowMessageDialog(MessagePresenter& presenter, const QString& instruction,
                       const QString& content, MessageKind kind, const QString& details = {});

// "Save the changes of <name>?": Cancel, No or Yes (Esc gives Cancel).
ModalResult AskSaveChanges(MessagePresenter& presenter, const QString& documentName);

// The message of a start-up that cannot go on.
void ShowFatalError(MessagePresenter& presenter, const QString& details);

// A notice that pops up and closes by itself after 2000 ms; returns at once, always true.
bool ShowFlashNotice(MessagePresenter& presenter, const QString& text);

// A balloon hint at the control's lower edge, 20 px in from its left, hidden after 3000 ms.
// Kind 0..4: icon kind mod 4 (none, information, warning, error); every kind but 4 plays the
// exclamation sound.
void ShowBalloonHint(MessagePresenter& presenter, QWidget* control, int kind, const QString& title,
                     const QString& text);

// The tables behind the dialogs.
std::vector<MessageButton> ButtonsOf(ButtonSet buttonSet);
ModalResult CancelResultOf(ButtonSet buttonSet);
MessageIcon IconOf(MessageKind kind);
SystemSound SoundOf(MessageKind kind);

} // namespace vantu::app
