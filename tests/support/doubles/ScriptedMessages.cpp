/*
 * Gives task dialogs their scripted answers. The Press and Answer methods append steps. ShowTask
 * records each message and uses the front step, or the fallback once the script is empty. Apply
 * turns that step into a button id, or into no button for Esc. Flashes and balloons are only
 * recorded.
 */
#include "support/doubles/ScriptedMessages.h"

namespace vantu::app {

void ScriptedMessagePresenter::PressButton(int id, bool checked)
{
    script_.push_back({Step::How::Button, id, checked});
}

void ScriptedMessagePresenter::AnswerWith(ModalResult result, bool checked)
{
    script_.push_back({Step::How::Result, static_cast<int>(result), checked});
}

void ScriptedMessagePresenter::PressEscape(bool checked)
{
    script_.push_back({Step::How::Escape, 0, checked});
}

void ScriptedMessagePresenter::SetFallbackToEscape()
{
    // A default Step is Escape with value 0, unchecked.
    fallback_ = Step{};
}

void ScriptedMessagePresenter::SetFallbackToResult(ModalResult result)
{
    // The fallback is copied and never consumed, so every dialog after the script runs out gets
    // this same answer.
    fallback_ = {Step::How::Result, static_cast<int>(result), false};
}

void ScriptedMessagePresenter::Clear()
{
    // The fallback is kept; only the pending steps and the recordings are emptied.
    script_.clear();
    tasks_.clear();
    flashes_.clear();
    balloons_.clear();
    scriptErrors_.clear();
}

TaskAnswer ScriptedMessagePresenter::ShowTask(const TaskMessage& message)
{
    tasks_.push_back(message);
    // The message is recorded before it is answered, so tasks() lists it even when the step does
    // not fit.
    Step step = fallback_;
    if (!script_.empty()) {
        step = script_.front();
        script_.pop_front();
    }
    return Apply(step, message);
}

TaskAnswer ScriptedMessagePresenter::Apply(const Step& step, const TaskMessage& message)
{
    switch (step.how) {
    case Step::How::Button:
        return {step.value, step.checked};
    case Step::How::Result:
        // The first button whose result matches wins. For example, AnswerWith(Yes) on a set whose
        // Yes button has id 6 answers {6, checked}.
        for (const MessageButton& button : message.buttons) {
            if (static_cast<int>(button.result) == step.value)
                return {button.id, step.checked};
        }
        scriptErrors_.push_back(QStringLiteral("no button with result %1 in \"%2\"")
                                    .arg(step.value)
                                    .arg(message.instruction));
        // No matching button: the dialog is answered as Esc would answer it, with no id, and the
        // checked flag is kept.
        return {std::nullopt, step.checked};
    case Step::How::Escape:
        break;
    }
    return {std::nullopt, step.checked};
}

void ScriptedMessagePresenter::ShowFlash(const FlashNotice& notice)
{
    flashes_.push_back(notice);
}

void ScriptedMessagePresenter::ShowBalloon(const BalloonHint& hint)
{
    balloons_.push_back(hint);
}

} // namespace vantu::app
