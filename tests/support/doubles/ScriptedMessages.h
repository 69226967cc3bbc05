#pragma once
// A presenter for tests: records every task dialog, notice and balloon hint, and answers the
// dialogs from a script instead of a person.
//
//     vantu::app::ScriptedMessagePresenter messages;   // handed to the code under test
//     messages.AnswerWith(vantu::app::ModalResult::Yes);   // next dialog: the "بله" button
//     ... code under test ...
//     ASSERT_EQ(messages.tasks().size(), 1u);
//     EXPECT_EQ(messages.tasks()[0].instruction, ...);
#include "app/MessagePresenter.h"

#include <deque>
#include <vector>

namespace vantu::app {

class ScriptedMessagePresenter final : public MessagePresenter {
public:
    // Answers for the next dialogs, in order. Once they are used up, every dialog is answered
    // with the fallback (Esc, unless changed).
    void PressButton(int id, bool checked = false);
    // Presses the button that gives `result` in the shown set; when the set has none, the
    // dialog is closed with Esc and the mismatch is recorded in scriptErrors().
    void AnswerWith(ModalResult result, bool checked = false);
    void PressEscape(bool checked = false);
    void SetFallbackToEscape();
    void SetFallbackToResult(ModalResult result);

    const std::vector<TaskMessage>& tasks() const { return tasks_; }
    const std::vector<FlashNotice>& flashes() const { return flashes_; }
    const std::vector<BalloonHint>& balloons() const { return balloons_; }
    // Script steps that did not fit the dialog they were used on.
    const std::vector<QString>& scriptErrors() const { return scriptErrors_; }
    // Answers not yet used.
    std::size_t pendingAnswers() const { return script_.size(); }
    void Clear();

    TaskAnswer ShowTask(const TaskMessage& message) override;
    void ShowFlash(const FlashNotice& notice) override;
    void ShowBalloon(const BalloonHint& hint) override;

private:
    struct Step {
        enum class How { Button, Result, Escape } how = How::Escape;
        int value = 0;
        bool checked = false;
    };
    TaskAnswer Apply(const Step& step, const TaskMessage& message);

    std::deque<Step> script_;
    Step fallback_;
    std::vector<TaskMessage> tasks_;
    std::vector<FlashNotice> flashes_;
    std::vector<BalloonHint> balloons_;
    std::vector<QString> scriptErrors_;
};

} // namespace vantu::app
