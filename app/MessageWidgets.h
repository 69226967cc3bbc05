#pragma once
// The Qt windows behind the message operations: the task dialog, the self-closing notice and
// the balloon hint, and the presenter that shows them.
#include "app/MessagePresenter.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QToolButton;

namespace vantu::app {

// A task dialog: icon, bold instruction, content, details that unfold on request, an optional
// check box and the custom buttons in order (identifiers 100, 101, 102). Right to left.
// Children are named for tests: "Instruction_LBL", "Content_LBL", "Details_LBL",
// "Expand_BTN", "Check_CHK", "Icon_LBL" and "Button100"... for the buttons.
class TMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit TMessageBox(const TaskMessage& message, QWidget* parent = nullptr);

    // The pressed button's identifier; none after Esc or the close box.
    std::optional<int> pressedId() const { return pressedId_; }
    bool checkBoxState() const;
    bool detailsShown() const;

private:
    void ToggleDetails();

    TaskMessage message_;
    std::optional<int> pressedId_;
    QLabel* details_ = nullptr;
    QToolButton* expand_ = nullptr;
    QCheckBox* check_ = nullptr;
};

// A notice that pops up at the lower left of the screen and closes itself after its time or
// by its close button; it frees itself when it closes. Notices shown while others are still up
// stack above them.
class TFlashBox : public QFrame {
    Q_OBJECT
public:
    explicit TFlashBox(const FlashNotice& notice);
    void Popup();
};

// A balloon-shaped tip pointing at a screen point, with a title, a title icon and a text.
class TBalloonHint : public QWidget {
    Q_OBJECT
public:
    TBalloonHint(const BalloonHint& hint, QWidget* parentWindow);
    void Activate();
    // The screen point the balloon's tail points at.
    QPoint anchor() const { return anchor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint anchor_;
};

// When notices and balloon hints close themselves: after their time on Qt's timers, unless a
// test keeps the time.
class NoticeTimer {
public:
    virtual ~NoticeTimer() = default;
    // Runs `done` once `ms` have passed, unless `owner` is gone by then.
    virtual void After(int ms, QObject* owner, std::function<void()> done);
};

class QtMessagePresenter final : public MessagePresenter {
public:
    // `timer` (not owned) closes notices and hints; Qt's timers without one.
    explicit QtMessagePresenter(NoticeTimer* timer = nullptr) : timer_(timer) {}
    TaskAnswer ShowTask(const TaskMessage& message) override;
    void ShowFlash(const FlashNotice& notice) override;
    void ShowBalloon(const BalloonHint& hint) override;

private:
    NoticeTimer& Timer();
    NoticeTimer* timer_;
};

} // namespace vantu::app
