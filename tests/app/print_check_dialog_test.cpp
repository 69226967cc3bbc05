// The check before printing as the user meets it: one message listing what was found, answered
// with "print anyway" or "cancel" by the scripted presenter, and the progress dialog of a long
// check, whose cancel button cancels the print.
#include "app/PrintCheckDialog.h"

#include "app/MessageTexts.h"
#include "barcode/core/vnTypes.h"
#include "render/LabelRenderer.h"
#include "support/doubles/ScriptedMessages.h"

#include <QObject>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vantu::app {
namespace {

using printing::TCodeFinding;

// Fills a TCodeFinding with the first field set to zero and the reason copied into an owned
// QString; by default it is an error (warning false) with no further sets.
TCodeFinding Finding(const QString& title, const QString& element, const QString& value,
                     QStringView reason, bool warning = false, int otherSets = 0)
{
    return {0, title, element, value, reason.toString(), warning, otherSets};
}

// kNarrow is an error and kCovered a warning, so the tables below can check how each kind is
// worded and that errors are listed first.
const TCodeFinding kNarrow = Finding(QStringLiteral("کالا"), QStringLiteral("BarCode1"),
                                     QStringLiteral("VANTU"), printing::kReasonUnreadable);
const TCodeFinding kCovered =
    Finding(QStringLiteral("کالا"), QStringLiteral("BarCode2"), QStringLiteral("123"),
            printing::kWarningQuietZoneAtFrame, true);

// Each row scripts the presenter's answer, then checks the result and that exactly one message
// appears when there are findings and none when the list is empty.
TEST(ConfirmPrePrintCheck, ListsEveryFindingAndPrintsOnlyWhenAsked)
{
    // None and Escape both script an Escape press; for None no message is shown, and the row still
    // expects no script errors, so an unused scripted answer is not reported as one.
    enum class Answer { None, PrintAnyway, Cancel, Escape };
    const struct {
        const char* name;
        std::vector<TCodeFinding> findings;
        Answer answer;
        bool prints;
    } rows[] = {
        {"nothing found", {}, Answer::None, true},
        {"print anyway", {kNarrow}, Answer::PrintAnyway, true},
        {"cancel", {kNarrow}, Answer::Cancel, false},
        {"Esc", {kNarrow}, Answer::Escape, false},
        {"warnings only, print anyway", {kCovered}, Answer::PrintAnyway, true},
        {"warnings only, cancel", {kCovered}, Answer::Cancel, false},
    };
    for (const auto& row : rows) {
        ScriptedMessagePresenter messages;
        switch (row.answer) {
        case Answer::PrintAnyway:
            messages.AnswerWith(ModalResult::Ok);
            break;
        case Answer::Cancel:
            messages.AnswerWith(ModalResult::Cancel);
            break;
        // Escape is expected to behave like cancel: the row does not print.
        case Answer::Escape:
        case Answer::None:
            messages.PressEscape();
            break;
        }
        EXPECT_EQ(ConfirmPrePrintCheck(messages, row.findings), row.prints) << row.name;
        EXPECT_TRUE(messages.scriptErrors().empty()) << row.name;
        EXPECT_EQ(messages.tasks().size(), row.findings.empty() ? 0u : 1u) << row.name;
        if (messages.tasks().empty())
            continue;
        const TaskMessage& shown = messages.tasks().front();
        // The first of the two buttons is the default one, and the message is always a warning
        // titled with the maker line, even when it lists only errors.
        ASSERT_EQ(shown.buttons.size(), 2u) << row.name;
        EXPECT_EQ(shown.buttons[0].caption, QStringLiteral("انصراف")) << row.name;
        EXPECT_EQ(shown.buttons[1].caption, QStringLiteral("چاپ در هر صورت")) << row.name;
        EXPECT_EQ(shown.defaultButton, shown.buttons[0].id) << row.name;
        EXPECT_EQ(shown.title, kMakerLine.toString()) << row.name;
        EXPECT_EQ(shown.kind, MessageKind::Warning) << row.name;
    }
}

// Content is split on newlines: the first line is fixed text, then one line per finding. The
// instruction is the errors one whenever any error is present, even alongside warnings.
TEST(ConfirmPrePrintCheck, TheMessageNamesSetElementValueAndReason)
{
    const QString frame = printing::kWarningQuietZoneAtFrame.toString();
    const QString unreadable = printing::kReasonUnreadable.toString();
    const struct {
        const char* name;
        std::vector<TCodeFinding> findings;
        QString instruction;
        std::vector<QString> lines; // after the content's first line
    } rows[] = {
        {"one code that does not read",
         {kNarrow},
         kPrintCheckErrorsInstruction.toString(),
         {QStringLiteral("مجموعه «کالا»، BarCode1 (VANTU): ") + unreadable}},
        {"a warning is marked as one",
         {kCovered},
         kPrintCheckWarningsInstruction.toString(),
         {QStringLiteral("هشدار: مجموعه «کالا»، BarCode2 (123): ") + frame}},
        {"errors come before warnings",
         {kCovered, kNarrow},
         kPrintCheckErrorsInstruction.toString(),
         {QStringLiteral("مجموعه «کالا»، BarCode1 (VANTU): ") + unreadable,
          QStringLiteral("هشدار: مجموعه «کالا»، BarCode2 (123): ") + frame}},
        {"the same trouble in further sets",
         {Finding(QStringLiteral("الف"), QStringLiteral("BarCode1"), QStringLiteral("1"),
                  printing::kReasonUnreadable, false, 4)},
         kPrintCheckErrorsInstruction.toString(),
         {QStringLiteral("مجموعه «الف»، BarCode1 (1): ") + unreadable +
          QStringLiteral(" (و 4 مجموعه دیگر)")}},
    };
    for (const auto& row : rows) {
        ScriptedMessagePresenter messages;
        // The answer is irrelevant here; only the wording of the single message is compared.
        messages.AnswerWith(ModalResult::Cancel);
        ConfirmPrePrintCheck(messages, row.findings);
        ASSERT_EQ(messages.tasks().size(), 1u) << row.name;
        const TaskMessage& shown = messages.tasks().front();
        EXPECT_EQ(shown.instruction, row.instruction) << row.name;
        QStringList lines = shown.content.split(u'\n');
        EXPECT_EQ(lines.takeFirst(), kPrintCheckContent.toString()) << row.name;
        // Each title, name and value is a bidirectional run of its own, so that a Latin name
        // keeps its place in the Persian line.
        for (const QString& line : lines)
            EXPECT_EQ(line.count(QChar(0x2068)), 3) << row.name;
        // Stripping both the isolate openers and the U+2069 closers leaves plain text to compare
        // with the rows.
        for (QString& line : lines)
            line.remove(QChar(0x2068)).remove(QChar(0x2069));
        EXPECT_EQ(std::vector<QString>(lines.begin(), lines.end()), row.lines) << row.name;
        // A list this short never fills the details pane.
        EXPECT_TRUE(shown.details.isEmpty()) << row.name;
    }
}

// Thirty findings overflow the content. The content keeps its first line, kPrintCheckLinesShown
// finding lines and one summary line. Thirty minus the eighteen named in that summary means twelve
// lines are shown. The details hold all thirty.
TEST(ConfirmPrePrintCheck, ALongListGoesWholeIntoTheDetails)
{
    std::vector<TCodeFinding> findings;
    for (int i = 0; i < 30; ++i)
        findings.push_back(Finding(QStringLiteral("S%1").arg(i), QStringLiteral("BarCode1"),
                                   QString::number(i), printing::kReasonUnreadable));
    ScriptedMessagePresenter messages;
    messages.AnswerWith(ModalResult::Ok);
    EXPECT_TRUE(ConfirmPrePrintCheck(messages, findings));
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& shown = messages.tasks().front();
    const QStringList content = shown.content.split(u'\n');
    ASSERT_EQ(content.size(), 1 + kPrintCheckLinesShown + 1);
    EXPECT_EQ(content.last(), QStringLiteral("و 18 مورد دیگر در جزئیات"));
    const QStringList details = shown.details.split(u'\n');
    ASSERT_EQ(details.size(), 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(details[i], PrintCheckLine(findings[std::size_t(i)])) << i;
}

// A job whose codes are all too narrow at 203 dpi, each in a set of its own: one distinct code
// a set.
document::LabelModel NarrowCodes(int sets)
{
    // Each set holds one Code 128 element with its own value V0, V1 and so on, 30 stored pixels
    // wide, so the check sees as many distinct codes as there are sets.
    document::LabelModel model;
    for (int i = 0; i < sets; ++i) {
        document::LabelElement e = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
        e.symbology = barcode::bcCode128;
        e.value = QStringLiteral("V%1").arg(i);
        e.SetGeometry(QRect(20, 20, 30, 100));
        model.sets.push_back({QStringLiteral("TSet%1").arg(i + 1),
                              QStringLiteral("S%1").arg(i + 1),
                              QStringLiteral("1"),
                              {e}});
    }
    return model;
}

// Records which progress dialogs come up over a window, and presses their cancel button when
// asked to.
class ProgressWatcher : public QObject {
public:
    // A zero-interval timer only fires when the event loop runs. The watcher therefore sees a
    // dialog only while the check processes events, and it must exist before the check starts.
    ProgressWatcher(QWidget& window, bool cancel) : window_(window), cancel_(cancel)
    {
        // Looked for at every turn of the event loop the check lets run.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start();
    }
    bool seen() const { return seen_; }

private:
    void Look()
    {
        // findChild searches the window's descendants, so only a dialog parented under this window
        // is found; a hidden one does not count as seen.
        QProgressDialog* dialog = window_.findChild<QProgressDialog*>();
        if (!dialog || !dialog->isVisible())
            return;
        seen_ = true;
        // QProgressDialog::cancel marks the dialog as cancelled, which the check is expected to
        // read as the user's cancel.
        if (cancel_)
            dialog->cancel();
    }

    QWidget& window_;
    bool cancel_;
    bool seen_ = false;
    QTimer timer_;
};

// With progress {4, 0}, the rows show three codes bringing up no dialog and five codes bringing
// one up. The 3-code row asks to cancel, but with no dialog there is nothing to press, so it runs
// to the end.
TEST(RunPrePrintCheck, ShowsProgressForManyCodesAndItsCancelStopsThePrint)
{
    const struct {
        const char* name;
        int codes;
        bool cancel;
        bool dialogSeen;
        bool prints;
    } rows[] = {
        {"few codes: no dialog, message answered with print anyway", 3, true, false, true},
        {"many codes, left to run", 5, false, true, true},
        {"many codes, cancelled", 5, true, true, false},
    };
    for (const auto& row : rows) {
        QWidget window;
        ProgressWatcher watcher(window, row.cancel);
        ScriptedMessagePresenter messages;
        messages.AnswerWith(ModalResult::Ok);
        const PrePrintProgress progress{4, 0};
        const printing::TPrePrintCheck check =
            RunPrePrintCheck(&window, NarrowCodes(row.codes), 203, progress);
        EXPECT_EQ(watcher.seen(), row.dialogSeen) << row.name;
        // A check counts as cancelled only when a dialog appeared and the watcher pressed its
        // cancel.
        EXPECT_EQ(check.cancelled, row.cancel && row.dialogSeen) << row.name;
        EXPECT_EQ(check.distinctCodes, row.codes) << row.name;
        // checkedCodes is compared only for a finished check, because a cancelled one may stop
        // partway.
        if (!check.cancelled) {
            EXPECT_EQ(check.checkedCodes, row.codes) << row.name;
        }

        // A fresh watcher covers the second, full run, whose own check shows the same dialog and
        // can be cancelled the same way.
        ProgressWatcher again(window, row.cancel);
        EXPECT_EQ(CheckBeforePrinting(&window, messages, NarrowCodes(row.codes), 203, progress),
                  row.prints)
            << row.name;
        // A cancelled check asks nothing more.
        EXPECT_EQ(messages.tasks().size(), row.prints ? 1u : 0u) << row.name;
    }
}

// The message as the check words it for real codes: a Code 128 that fits 300 dpi but has fewer
// dots than modules at a 203 dpi label printer, and one whose quiet zone the printed frame cuts.
TEST(CheckBeforePrinting, TheMessageForCodesTooNarrowAt203DpiAndQuietZonesCutByTheFrame)
{
    // BarcodeMinWidth gives the smallest width the code needs, used here as its module count.
    document::LabelElement code = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
    code.symbology = barcode::bcCode128;
    code.value = QStringLiteral("VANTU-123");
    const int modules = render::BarcodeMinWidth(code);
    // Stored pixels are 1/192 inch: a box of a dot a module at 300 dpi has too few at 203.
    const int narrowWidth = int(std::ceil(modules * 192.0 / 300.0)) + 2;
    ASSERT_LT(narrowWidth * 203 / 192, modules);
    document::LabelElement narrow = code;
    narrow.SetGeometry(QRect(40, 40, narrowWidth, 120));
    // Three times the narrow width leaves the ordinary code readable at 300 dpi.
    code.SetGeometry(QRect(40, 40, 3 * narrowWidth, 120));
    document::LabelElement framed = code;
    framed.name = QStringLiteral("BarCode2");
    framed.value = QStringLiteral("EDGE");
    // At x = 0 the left quiet zone lies on the label's edge, where a printed frame would cut into
    // it.
    framed.SetGeometry(QRect(0, 0, 3 * narrowWidth, 120)); // at the label's left edge

    struct Row {
        const char* what;
        document::LabelElement element;
        bool printBorder;
        int dpi;
        QString expected; // in the message's content; empty: no message
    };
    // An empty expected text means no message and a print.
    const std::vector<Row> rows = {
        {"reads at 300 dpi", code, false, 300, {}},
        {"too narrow at 203 dpi", narrow, false, 203,
         printing::kReasonBarsTooNarrow.toString().arg(203)},
        {"at the edge, no frame printed", framed, false, 300, {}},
        {"at the edge, frame printed", framed, true, 300,
         kPrintCheckWarningMark.toString() + QStringLiteral("مجموعه")},
    };
    for (const Row& r : rows) {
        document::LabelModel model;
        // The frame setting alone decides whether the code at the edge is reported.
        model.sheet.printBorder = r.printBorder;
        model.sets.push_back(
            {QStringLiteral("TSet1"), QStringLiteral("قفسه"), QStringLiteral("3"), {r.element}});
        ScriptedMessagePresenter messages;
        // Cancel is scripted so that any message shown stops the print; the result is true only
        // when nothing was found.
        messages.AnswerWith(ModalResult::Cancel);
        const bool prints = CheckBeforePrinting(nullptr, messages, model, r.dpi);
        EXPECT_EQ(prints, r.expected.isEmpty()) << r.what;
        ASSERT_EQ(messages.tasks().size(), r.expected.isEmpty() ? 0u : 1u) << r.what;
        if (r.expected.isEmpty())
            continue;
        const QString content = messages.tasks().front().content;
        // For the 203 dpi row this is the too-narrow reason filled with that dpi.
        EXPECT_TRUE(content.contains(r.expected)) << r.what << "\n" << content.toStdString();
        EXPECT_TRUE(content.contains(r.element.value)) << r.what;
        // The set's title, like the element's value, must appear in the line that reports it.
        EXPECT_TRUE(content.contains(QStringLiteral("قفسه"))) << r.what;
        if (r.printBorder) {
            EXPECT_TRUE(content.contains(printing::kWarningQuietZoneAtFrame.toString()))
                << r.what << "\n"
                << content.toStdString();
        }
    }
}

} // namespace
} // namespace vantu::app
