#pragma once
// The New command shows the wizard through a replaceable presenter, so that tests answer it
// instead of a person.
#include "wizard/Wizard_FRM_UNT.h"

#include <deque>
#include <optional>

class QWidget;

namespace vantu::wizard {

class WizardPresenter {
public:
    virtual ~WizardPresenter() = default;
    // Shows the wizard modally over `parent`; its values when it was finished, none when it was
    // closed or cancelled.
    virtual std::optional<TWizardValues> ShowWizard(QWidget* parent) = 0;
};

WizardPresenter& CurrentWizardPresenter();
// Installs `presenter` (not owned; nullptr restores the real wizard); returns the previous one.
WizardPresenter* SetWizardPresenter(WizardPresenter* presenter);

// Shows the wizard through the current presenter.
inline std::optional<TWizardValues> RunWizard(QWidget* parent)
{
    return CurrentWizardPresenter().ShowWizard(parent);
}

class ScopedWizardPresenter {
public:
    explicit ScopedWizardPresenter(WizardPresenter& presenter)
        : previous_(SetWizardPresenter(&presenter))
    {
    }
    ~ScopedWizardPresenter() { SetWizardPresenter(previous_); }
    ScopedWizardPresenter(const ScopedWizardPresenter&) = delete;
    ScopedWizardPresenter& operator=(const ScopedWizardPresenter&) = delete;

private:
    WizardPresenter* previous_;
};

// The real wizard, created for one use and freed afterwards.
class QtWizardPresenter final : public WizardPresenter {
public:
    std::optional<TWizardValues> ShowWizard(QWidget* parent) override;
};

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
