#include "wizard/WizardPresenter.h"

#include <utility>

namespace vantu::wizard {
namespace {

WizardPresenter* g_installed = nullptr;

} // namespace

WizardPresenter& CurrentWizardPresenter()
{
    static QtWizardPresenter real;
    return g_installed ? *g_installed : real;
}

WizardPresenter* SetWizardPresenter(WizardPresenter* presenter)
{
    return std::exchange(g_installed, presenter);
}

std::optional<TWizardValues> QtWizardPresenter::ShowWizard(QWidget* parent)
{
    TWizard_FRM wizard(parent);
    if (wizard.exec() != QDialog::Accepted)
        return std::nullopt;
    return wizard.Values();
}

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
