#pragma once
// The start-up check of the system's Persian set-up and the set-up it offers.
#include <QString>

#include <memory>

namespace vantu::app {

class MessagePresenter;

// What the check needs of the operating system; tests install their own.
class LanguagePlatform {
public:
    virtual ~LanguagePlatform() = default;
    // The system default language's name ("Persian", "English", ...).
    virtual QString SystemDefaultLanguageName() const = 0;
    // Windows' major version; 0 on other systems, which need no regional set-up.
    virtual int WindowsMajorVersion() const = 0;
    // The system's plain question "Please Restart your Computer?" (Yes/No); true for Yes.
    virtual bool AskRestart() = 0;
    // A forced restart of the machine; false when refused or not available.
    virtual bool RestartComputer() = 0;
};

LanguagePlatform& CurrentLanguagePlatform();
// Installs `platform` (null restores the real one) and returns the one it replaces.
std::unique_ptr<LanguagePlatform> SetLanguagePlatform(std::unique_ptr<LanguagePlatform> platform);

// Raised when a registry value the set-up needs is missing or a write is refused; it ends the
// start-up with the fatal message, and "Lang" stays unwritten so the question comes again.
class LanguageSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Always true; asks (at most once a start) whether to set Windows up for Persian.
bool RunLanguageCheck(MessagePresenter& messages, int restartPauseMs);
bool IsPersianSystemLanguage();
// Whether the language name counts as Persian ("persian" anywhere, or exactly "farsi",
// "fa" or "pr"; letter case ignored).
bool IsPersianLanguageName(const QString& name);
void InstallPersianRegionalSettings(MessagePresenter& messages, int restartPauseMs);
bool IsUacPromptActive();
bool RestartComputer();

// The settings file and its key.
inline constexpr const char* kConfigurationFile = "Configuration.ini";

} // namespace vantu::app
