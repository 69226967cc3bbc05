/*
 * Drives the import dialog for tests: each call is counted and shows the dialog as its first show
 * would, then hands it to the next queued script, whose result decides the answer.
 */
#include "support/doubles/ScriptedImportDialog.h"

namespace vantu::import::dialog {

bool ScriptedImportDialogPresenter::ShowImportDialog(TImports_FRM& dialog)
{
    ++calls_;
    // Preset so that a script which never sets a result leaves the dialog answering as Close does.
    dialog.setResult(kImportClose);
    dialog.FormShow();
    if (scripts_.empty())
        return false;
    // The script is taken off the queue before it runs, so a script that queues another script
    // does not disturb its own entry.
    Script script = std::move(scripts_.front());
    scripts_.erase(scripts_.begin());
    script(dialog);
    return dialog.result() == QDialog::Accepted;
}

} // namespace vantu::import::dialog
