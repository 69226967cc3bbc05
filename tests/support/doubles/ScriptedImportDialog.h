#pragma once
// The import dialog driven by scripts instead of a person.
#include "import/dialog/Imports_UNT.h"

#include <functional>
#include <vector>

namespace vantu::import::dialog {

// Opens the dialog as its first show does, then lets the next queued script act on it as a
// user would; the result is the dialog's result once the script is done. An empty queue
// answers as Close does. Counts the calls.
class ScriptedImportDialogPresenter final : public ImportDialogPresenter {
public:
    using Script = std::function<void(TImports_FRM&)>;
    void Queue(Script script) { scripts_.push_back(std::move(script)); }
    int Calls() const { return calls_; }

    bool ShowImportDialog(TImports_FRM& dialog) override;

private:
    std::vector<Script> scripts_;
    int calls_ = 0;
};

} // namespace vantu::import::dialog
