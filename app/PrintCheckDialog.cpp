#include "app/PrintCheckDialog.h"

#include "app/MessageTexts.h"
#include "app/Message_UNT.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace vantu::app {

QString PrintCheckLine(const printing::TCodeFinding& finding)
{
    // Titles, names and values may be Latin, Persian or both: each is a run of its own, so that
    // a Latin value does not pull the punctuation around it into its own order.
    const auto isolated = [](const QString& text) {
        return QChar(0x2068) + text + QChar(0x2069); // FIRST STRONG ISOLATE ... POP
    };
    // An element without a value (a picture) is named without the empty brackets.
    QString line =
        finding.value.isEmpty()
            ? kPrintCheckLineNoValue.toString().arg(isolated(finding.setTitle),
                                                    isolated(finding.element), finding.reason)
            : kPrintCheckLine.toString().arg(isolated(finding.setTitle), isolated(finding.element),
                                             isolated(finding.value), finding.reason);
    if (finding.otherSets > 0)
        line += kPrintCheckOtherSets.toString().arg(finding.otherSets);
    return finding.warning ? kPrintCheckWarningMark.toString() + line : line;
}

bool ConfirmPrePrintCheck(MessagePresenter& messages,
                          const std::vector<printing::TCodeFinding>& findings)
{
    if (findings.empty())
        return true;
    // What will not read comes before what may not.
    std::vector<printing::TCodeFinding> ordered = findings;
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const printing::TCodeFinding& f) { return !f.warning; });
    QStringList lines;
    for (const printing::TCodeFinding& f : ordered)
        lines << PrintCheckLine(f);
    const bool errors = !ordered.front().warning;

    QStringList shown = lines.mid(0, kPrintCheckLinesShown);
    if (lines.size() > kPrintCheckLinesShown)
        shown << kPrintCheckMoreInDetails.toString().arg(lines.size() - kPrintCheckLinesShown);

    TaskMessage message;
    message.title = kMakerLine.toString();
    const QString pictureReason = printing::kWarningPictureUnreadable.toString().chopped(2);
    const bool onlyPictures =
        std::all_of(ordered.begin(), ordered.end(), [&](const printing::TCodeFinding& f) {
            return f.reason.startsWith(pictureReason);
        });
    message.instruction = errors         ? kPrintCheckErrorsInstruction.toString()
                          : onlyPictures ? kPrintCheckPicturesInstruction.toString()
                                         : kPrintCheckWarningsInstruction.toString();
    message.content = kPrintCheckContent.toString() + u'\n' + shown.join(u'\n');
    // A long list stays whole in the details, where it can be read at leisure.
    if (lines.size() > kPrintCheckLinesShown)
        message.details = lines.join(u'\n');
    message.kind = MessageKind::Warning;
    message.buttonSet = ButtonSet::CancelOk;
    message.icon = IconOf(message.kind);
    message.sound = SoundOf(message.kind);
    message.buttons = {{kPrintCheckCancelId, kButtonCancel.toString(), ModalResult::Cancel},
                       {kPrintAnywayId, kPrintAnywayButton.toString(), ModalResult::Ok}};
    // Enter alone does not print codes that will not read.
    message.defaultButton = kPrintCheckCancelId;
    message.expandCaption = kExpandDetailsCaption.toString();
    message.collapseCaption = kCollapseDetailsCaption.toString();

    const TaskAnswer answer = messages.ShowTask(message);
    return answer.pressedId == kPrintAnywayId;
}

printing::TPrePrintCheck RunPrePrintCheck(QWidget* parent, const document::LabelModel& model,
                                          double dpi, const PrePrintProgress& progress)
{
    std::unique_ptr<QProgressDialog> dialog;
    const auto onProgress = [&](int done, int total) {
        if (done == 0) {
            if (total <= progress.shownAbove)
                return true;
            dialog = std::make_unique<QProgressDialog>(kPrintCheckProgressText.toString(),
                                                       kButtonCancel.toString(), 0, total, parent);
            dialog->setWindowTitle(kMakerLine.toString());
            // Nothing else of the program may start while the job waits for the check.
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setMinimumDuration(progress.delayMs);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->setValue(0);
            return !dialog->wasCanceled();
        }
        if (!dialog)
            return true;
        dialog->setValue(done);
        // The cancel button is heard only while the dialog is up, and only then is the rest of
        // the program blocked from events.
        if (dialog->isVisible())
            QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
    return printing::CheckJobBarcodes(model, dpi, onProgress);
}

bool CheckBeforePrinting(QWidget* parent, MessagePresenter& messages,
                         const document::LabelModel& model, double dpi,
                         const PrePrintProgress& progress)
{
    const printing::TPrePrintCheck check = RunPrePrintCheck(parent, model, dpi, progress);
    if (check.cancelled)
        return false;
    return ConfirmPrePrintCheck(messages, check.findings);
}

} // namespace vantu::app
