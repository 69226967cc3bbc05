/*
 * Runs a fresh wizard modally on the stack. It returns the values only when the dialog was
 * accepted.
 */
#include "wizard/WizardPresenter.h"

namespace vantu::wizard {
std::optional<TWizardValues> QtWizardPresenter::ShowWizard(QWidget* parent)
{
    TWizard_FRM wizard(parent);
    if (wizard.exec() != QDialog::Accepted)
        return std::nullopt;
    return wizard.Values();
}

} // namespace vantu::wizard
