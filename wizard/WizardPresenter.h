#pragma once
// The New command shows the wizard through a presenter that the main window is given, so that
// tests answer it instead of a person.
#include "wizard/Wizard_FRM_UNT.h"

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

// The real wizard, created for one use and freed afterwards.
class QtWizardPresenter final : public WizardPresenter {
public:
    std::optional<TWizardValues> ShowWizard(QWidget* parent) override;
};

} // namespace vantu::wizard
