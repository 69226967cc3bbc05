#pragma once
// File, picture and font dialogs answered from a script instead of a person.
#include "app/DialogSeams.h"

#include <deque>
#include <optional>
#include <vector>

namespace vantu::app {

// Records every request and answers from queues; an empty queue answers "cancelled".
class ScriptedDialogPresenter final : public DialogPresenter {
public:
    enum class Kind { Open, Save, Picture };
    struct FileCall {
        Kind kind;
        FileDialogRequest request;
    };

    void QueueFileName(const QString& path) { files_.push_back(path); }
    void QueueCancel() { files_.push_back(QString()); }
    void QueueFont(const FontChoice& choice) { fonts_.push_back(choice); }
    void QueueFontCancel() { fonts_.push_back(std::nullopt); }

    const std::vector<FileCall>& fileCalls() const { return fileCalls_; }
    const std::vector<FontChoice>& fontCalls() const { return fontCalls_; }

    QString AskOpenFile(QWidget* parent, const FileDialogRequest& request) override;
    QString AskSaveFile(QWidget* parent, const FileDialogRequest& request) override;
    QString AskPictureFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<FontChoice> AskFont(QWidget* parent, const FontChoice& initial) override;

private:
    QString NextFile(Kind kind, const FileDialogRequest& request);

    std::deque<QString> files_;
    std::deque<std::optional<FontChoice>> fonts_;
    std::vector<FileCall> fileCalls_;
    std::vector<FontChoice> fontCalls_;
};

} // namespace vantu::app
