/*
 * Answers the new-label wizard for tests: each call is counted, then takes the front queued
 * answer, or none once the queue is empty.
 */
#include "support/doubles/ScriptedWizard.h"

#include <utility>

namespace vantu::wizard {

std::optional<TWizardValues> ScriptedWizardPresenter::ShowWizard(QWidget* /*parent*/)
{
    ++calls_;
    if (answers_.empty())
        return std::nullopt;
    std::optional<TWizardValues> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

} // namespace vantu::wizard
