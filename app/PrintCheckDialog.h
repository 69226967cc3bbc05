#pragma once
// The widgets' side of the check before a print job's first sheet: the check run under a
// progress dialog the user can cancel, and the one message that lists what it found and lets
// the user print anyway or cancel.
#include "app/MessagePresenter.h"
#include "document/LabelModel.h"
#include "printing/PrePrintCheck.h"

#include <QString>
#include <QStringView>

#include <vector>

class QWidget;

namespace vantu::app {

inline constexpr QStringView kPrintCheckErrorsInstruction =
    u"برخی بارکدهای این چاپ درست خوانده نمی شوند";
inline constexpr QStringView kPrintCheckWarningsInstruction =
    u"حاشیه خالی برخی بارکدهای این چاپ پوشیده شده است";
inline constexpr QStringView kPrintCheckPicturesInstruction =
    u"فایل برخی تصویرهای این چاپ خوانده نمی شود";
inline constexpr QStringView kPrintCheckContent =
    u"پیش از چاپ، هر بارکد همان گونه که چاپ می شود خوانده شد:";
// One line of the list: set title, element, value, reason.
inline constexpr QStringView kPrintCheckLine = u"مجموعه «%1»، %2 (%3): %4";
inline constexpr QStringView kPrintCheckLineNoValue = u"مجموعه «%1»، %2: %3";
inline constexpr QStringView kPrintCheckWarningMark = u"هشدار: ";
inline constexpr QStringView kPrintCheckOtherSets = u" (و %1 مجموعه دیگر)";
// The lines beyond those the message shows go to its details.
inline constexpr QStringView kPrintCheckMoreInDetails = u"و %1 مورد دیگر در جزئیات";
inline constexpr int kPrintCheckLinesShown = 12;
inline constexpr QStringView kPrintAnywayButton = u"چاپ در هر صورت";
inline constexpr QStringView kPrintCheckProgressText = u"بررسی بارکدها پیش از چاپ...";

// Button identifiers of the message.
inline constexpr int kPrintCheckCancelId = kFirstButtonId;
inline constexpr int kPrintAnywayId = kFirstButtonId + 1;

// The line the message shows for a finding.
QString PrintCheckLine(const printing::TCodeFinding& finding);

// Shows one message listing every finding (errors first as found, warnings marked) with the
// buttons "print anyway" and "cancel". True to print: no findings (no message then), or
// "print anyway"; cancel, Esc and the close box give false.
bool ConfirmPrePrintCheck(MessagePresenter& messages,
                          const std::vector<printing::TCodeFinding>& findings);

// When the progress dialog of the check appears: only for jobs of more distinct codes than
// `shownAbove`, and only once the check has taken `delayMs`.
struct PrePrintProgress {
    int shownAbove = 20;
    int delayMs = 500;
};

// CheckJobBarcodes at `dpi` under a modal progress dialog over `parent` with a cancel button;
// a cancelled dialog gives a result with `cancelled` set.
printing::TPrePrintCheck RunPrePrintCheck(QWidget* parent, const document::LabelModel& model,
                                          double dpi, const PrePrintProgress& progress = {});

// The whole step before the first sheet: the check with its progress, then the message when it
// found anything. True to go on printing; false when the user cancelled either.
bool CheckBeforePrinting(QWidget* parent, MessagePresenter& messages,
                         const document::LabelModel& model, double dpi,
                         const PrePrintProgress& progress = {});

} // namespace vantu::app
