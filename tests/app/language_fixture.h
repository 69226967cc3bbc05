#pragma once
// A system for the Persian language check: its language name, its Windows version, and what
// became of the restart question.
#include "app/INI_Utility.h"
#include "app/Language_UNT.h"

#include <QTemporaryDir>

namespace vantu::app::testing {

class FakeLanguagePlatform final : public LanguagePlatform {
public:
    QString language = QStringLiteral("English");
    int windowsMajor = 10;
    bool restartAnswer = false;
    int restartQuestions = 0;
    int restarts = 0;

    QString SystemDefaultLanguageName() const override { return language; }
    int WindowsMajorVersion() const override { return windowsMajor; }
    bool AskRestart() override
    {
        ++restartQuestions;
        return restartAnswer;
    }
    bool RestartComputer() override
    {
        ++restarts;
        return true;
    }
};

// Installs a fake platform and a program folder of the test's own for the guard's lifetime.
class ScopedLanguageSystem {
public:
    explicit ScopedLanguageSystem(const QString& language = QStringLiteral("English"))
    {
        auto fake = std::make_unique<FakeLanguagePlatform>();
        fake->language = language;
        platform_ = fake.get();
        previous_ = SetLanguagePlatform(std::move(fake));
        SetProgramFolder(folder_.path());
    }
    ~ScopedLanguageSystem()
    {
        SetProgramFolder({});
        SetLanguagePlatform(std::move(previous_));
    }
    FakeLanguagePlatform& platform() { return *platform_; }
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    FakeLanguagePlatform* platform_ = nullptr;
    std::unique_ptr<LanguagePlatform> previous_;
};

} // namespace vantu::app::testing
