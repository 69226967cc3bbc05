#pragma once
// The new-label wizard answered from a queue instead of a person.
#include "wizard/WizardPresenter.h"

#include <deque>

namespace vantu::wizard {

// Answers from a queue; an empty queue answers as Close does. Counts the calls.
class ScriptedWizardPresenter final : public WizardPresenter {
public:
    void QueueFinish(const TWizardValues& values) { answers_.push_back(values); }
    void QueueClose() { answers_.push_back(std::nullopt); }
    int Calls() const { return calls_; }

    std::optional<TWizardValues> ShowWizard(QWidget* parent) override;

private:
    std::deque<std::optional<TWizardValues>> answers_;
    int calls_ = 0;
};

} // namespace vantu::wizard
