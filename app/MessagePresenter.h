#pragma once
// Every message, notice and balloon hint of the program is handed to one replaceable
// presenter. The program uses the Qt presenter; tests install a scripted one that records the
// calls and answers them, so that no test waits for a person.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace vantu::app {

// Callers pass plain integers in places; values outside the enumerators are allowed and get
// the defaults (default icon, asterisk sound).
enum class MessageKind : int { Information = 1, Warning = 2, Error = 3, Question = 4 };

enum class ButtonSet : int {
    Ok = 1,               // "تأييـد"
    CancelOk = 2,         // "انصراف", "تأييـد"
    NoYes = 3,            // "خير", "بله"
    CancelNoYes = 4,      // "انصراف", "خير", "بله"
    CancelRetry = 5,      // "انصراف", "تلاش مجدد"
    AbortRetryIgnore = 6, // "توقف", "تلاش مجدد", "صرف نظر"
};

// The common modal-result numbering.
enum class ModalResult : int {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7
};

enum class MessageIcon { Default, Information, Warning, Error, Question };
enum class SystemSound { None, Asterisk, Exclamation, Hand, Question };

// Identifier of the first button; the others follow one by one.
inline constexpr int kFirstButtonId = 100;

struct MessageButton {
    int id = 0;
    QString caption;
    ModalResult result = ModalResult::None;
};

// One task dialog as it is to be shown.
struct TaskMessage {
    QString title; // never empty: an empty title is shown as one blank
    QString instruction;
    QString content;
    QString details; // unfolded on request; empty for none
    int helpContext = 0;
    QString checkBoxText;  // empty: no check box
    int defaultButton = 0; // identifier; no button has it unless a caller asks for one
    MessageKind kind = MessageKind::Information;
    ButtonSet buttonSet = ButtonSet::Ok;
    MessageIcon icon = MessageIcon::Default;
    SystemSound sound = SystemSound::Asterisk; // played before the dialog shows
    std::vector<MessageButton> buttons;
    QString expandCaption;
    QString collapseCaption;
};

// How the user closed a task dialog.
struct TaskAnswer {
    std::optional<int> pressedId; // none: Esc or the close box
    bool checked = false;
};

struct FlashNotice {
    QString caption;
    QString text;
    int closeAfterMs = 2000;
};

struct BalloonHint {
    QPointer<QWidget> control;
    int kind = 0; // as passed: 0..4
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Default; // by kind mod 4; Default means no icon
    SystemSound sound = SystemSound::None;
    QPoint position; // screen point: 20 px in from the control's left, at its lower edge
    int maxWidth = 300;
    int hideAfterMs = 3000;
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Modal: returns when the dialog has been closed.
    virtual TaskAnswer ShowTask(const TaskMessage& message) = 0;
    // Non-blocking: the notice and the hint close themselves.
    virtual void ShowFlash(const FlashNotice& notice) = 0;
    virtual void ShowBalloon(const BalloonHint& hint) = 0;
};

// Plays a system sound (Windows message beeps; elsewhere the desktop's bell).
void PlaySystemSound(SystemSound sound);

} // namespace vantu::app
