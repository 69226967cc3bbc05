// The message operations as callers see them, answered by the scripted presenter.
#include "app/Message_UNT.h"
#include "messages_printers.h"
#include "support/doubles/ScriptedMessages.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace vantu::app {
namespace {

using R = ModalResult;

// The title that the message dialog, the save question and the fatal error are each expected to
// carry; the tests compare the shown title with this one string.
const QString kMaker = QStringLiteral("گروه نرم افزاری وانتو");

// Each test gets a fresh scripted presenter, and tests that loop over rows call Clear() so each
// row sees only its own queued answers and recorded dialogs.
class MessagesTest : public ::testing::Test {
protected:
    ScriptedMessagePresenter messages;
};

// One button set's expectations: the captions in the order shown, the result each button id from
// 100 upward gives, and what closing with Escape gives.
struct ButtonSetRow {
    ButtonSet set;
    std::vector<QString> captions;
    std::vector<ModalResult> results; // of buttons 100, 101, 102
    // The Escape result is not always the first button's: for AbortRetryIgnore it is Ignore, while
    // the first button is Abort.
    ModalResult escape;
};

// Built once on the first call as a function-local static and handed out by const reference, so
// every caller shares the same rows.
const std::vector<ButtonSetRow>& ButtonSetRows()
{
    static const std::vector<ButtonSetRow> rows = {
        {ButtonSet::Ok, {QStringLiteral("تأييـد")}, {R::Ok}, R::Ok},
        {ButtonSet::CancelOk,
         {QStringLiteral("انصراف"), QStringLiteral("تأييـد")},
         {R::Cancel, R::Ok},
         R::Cancel},
        {ButtonSet::NoYes, {QStringLiteral("خير"), QStringLiteral("بله")}, {R::No, R::Yes}, R::No},
        {ButtonSet::CancelNoYes,
         {QStringLiteral("انصراف"), QStringLiteral("خير"), QStringLiteral("بله")},
         {R::Cancel, R::No, R::Yes},
         R::Cancel},
        {ButtonSet::CancelRetry,
         {QStringLiteral("انصراف"), QStringLiteral("تلاش مجدد")},
         {R::Cancel, R::Retry},
         R::Cancel},
        {ButtonSet::AbortRetryIgnore,
         {QStringLiteral("توقف"), QStringLiteral("تلاش مجدد"), QStringLiteral("صرف نظر")},
         {R::Abort, R::Retry, R::Ignore},
         R::Ignore},
    };
    return rows;
}

// Shows a question with fixed texts, no check box, no details and zero for both numeric arguments,
// and returns whatever the presenter's next scripted answer turns into for `set`.
ModalResult Ask(MessagePresenter& messages, ButtonSet set)
{
    return ShowTaskMessage(messages, QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("c"),
                           0, false, 0, set, MessageKind::Question, QString());
}

TEST_F(MessagesTest, EveryButtonSetShowsItsButtonsAndMapsTheirIdentifiers)
{
    for (const ButtonSetRow& row : ButtonSetRows()) {
        SCOPED_TRACE(static_cast<int>(row.set));
        // Clear drops the answers and dialogs of the previous set, so the presses queued below are
        // the only ones the Ask calls of this row use up.
        messages.Clear();
        for (std::size_t i = 0; i < row.results.size(); ++i) {
            // Each press is queued just before the Ask that uses it; answers are taken in the
            // order they were queued, so button 100 + i answers the i-th Ask.
            messages.PressButton(100 + int(i));
            EXPECT_EQ(Ask(messages, row.set), row.results[i]) << "button " << 100 + i;
        }
        // Queued after every button press has been used up, so the last Ask of the row is answered
        // by Escape.
        messages.PressEscape();
        EXPECT_EQ(Ask(messages, row.set), row.escape) << "Esc";

        // Every Ask of the row shows the same set, so the first recorded dialog stands for all of
        // them.
        ASSERT_FALSE(messages.tasks().empty());
        const TaskMessage& shown = messages.tasks().front();
        ASSERT_EQ(shown.buttons.size(), row.captions.size());
        for (std::size_t i = 0; i < row.captions.size(); ++i) {
            // Button ids start at 100 and rise by one in the order of the captions, e.g.
            // CancelNoYes gives 100 Cancel, 101 No, 102 Yes.
            EXPECT_EQ(shown.buttons[i].id, 100 + int(i));
            EXPECT_EQ(shown.buttons[i].caption, row.captions[i]);
        }
    }
}

// With only an Ok button, every answer ends as Ok: a press of it, Escape, and a press of id 105,
// which the dialog does not have.
TEST_F(MessagesTest, ASingleOkButtonAnswersOkWhateverHappens)
{
    messages.PressButton(100);
    messages.PressEscape();
    messages.PressButton(105); // not a button of the dialog
    // Three Asks use up the three queued answers, one each.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Ask(messages, ButtonSet::Ok), R::Ok);
}

TEST_F(MessagesTest, AnsweringByResultPressesTheMatchingButton)
{
    // AnswerWith picks the button by its result rather than by id; Retry is the second button of
    // AbortRetryIgnore.
    messages.AnswerWith(R::Retry);
    EXPECT_EQ(Ask(messages, ButtonSet::AbortRetryIgnore), R::Retry);
    messages.AnswerWith(R::Yes); // the set has no Yes: closed with Esc, noted
    EXPECT_EQ(Ask(messages, ButtonSet::CancelRetry), R::Cancel);
    // Only the Yes answer could not be matched to a button, so exactly one script error is noted.
    EXPECT_EQ(messages.scriptErrors().size(), 1u);
    // Without answers left, dialogs are closed with Esc.
    EXPECT_EQ(Ask(messages, ButtonSet::NoYes), R::No);
}

// ShowTaskMessage writes the tick into `state` only from a shown check box; without one it writes
// false even if the script ticked it.
TEST_F(MessagesTest, CheckBoxStateOnlyWhenTheCheckBoxWasShown)
{
    struct Row {
        const char* label;
        bool show;
        bool ticked;
        bool expected;
    };
    const Row rows[] = {{"shown, ticked", true, true, true},
                        {"shown, not ticked", true, false, false},
                        {"not shown", false, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        messages.Clear();
        // Presses the second button, Yes in NoYes, and sets the tick the script reports for the
        // check box.
        messages.PressButton(101, row.ticked);
        // Starting from the opposite of the expected value makes each row fail unless the call
        // writes `state`; in the "not shown" row it must turn true into false.
        bool state = !row.expected;
        const ModalResult result = ShowTaskMessage(
            messages, QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("c"), 0, row.show, 0,
            ButtonSet::NoYes, MessageKind::Question, QString(), state);
        EXPECT_EQ(result, R::Yes);
        EXPECT_EQ(state, row.expected);
        // The check box caption is filled in only when asked for; otherwise it stays an empty
        // string.
        EXPECT_EQ(messages.tasks().at(0).checkBoxText,
                  row.show ? QStringLiteral("اين سوال دوباره پرسيده نشود") : QString());
    }
}

TEST_F(MessagesTest, TitleInstructionContentDetailsAsGiven)
{
    bool state = false;
    // An empty title, help context 12 and 0 for the default-button argument; `state` is passed
    // though no check box is shown.
    ShowTaskMessage(messages, QString(), QStringLiteral("دستور"), QStringLiteral("متن"), 12, false,
                    0, ButtonSet::Ok, MessageKind::Warning, QStringLiteral("جزئیات"), state);
    // A title with empty instruction and content, and 1 for the default-button argument.
    ShowTaskMessage(messages, QStringLiteral("عنوان"), QString(), QString(), 0, false, 1,
                    ButtonSet::Ok, MessageKind::Warning, QString(), state);
    ASSERT_EQ(messages.tasks().size(), 2u);
    const TaskMessage& first = messages.tasks()[0];
    // An empty title is shown as a single space.
    EXPECT_EQ(first.title, QStringLiteral(" "));
    EXPECT_EQ(first.instruction, QStringLiteral("دستور"));
    EXPECT_EQ(first.content, QStringLiteral("متن"));
    EXPECT_EQ(first.details, QStringLiteral("جزئیات"));
    EXPECT_EQ(first.helpContext, 12);
    // The default-button argument 0 gives id 99 and 1 gives id 100, as the second dialog below
    // checks.
    EXPECT_EQ(first.defaultButton, 99);
    // Both the expand and collapse captions are set even though this dialog has details and the
    // second has none.
    EXPECT_EQ(first.expandCaption, QStringLiteral("نمايش راهنمايي بيشتر"));
    EXPECT_EQ(first.collapseCaption, QStringLiteral("بستن راهنمايي بيشتر"));
    EXPECT_EQ(messages.tasks()[1].title, QStringLiteral("عنوان"));
    EXPECT_EQ(messages.tasks()[1].defaultButton, 100);
}

TEST_F(MessagesTest, KindGivesIconAndSound)
{
    struct Row {
        int kind;
        MessageIcon icon;
        SystemSound sound;
    };
    // Kinds 1 to 4 each get their own icon and sound; 0, 5 and -1 lie outside them and fall back
    // to the default icon with the Asterisk sound.
    const Row rows[] = {
        {1, MessageIcon::Information, SystemSound::Asterisk},
        {2, MessageIcon::Warning, SystemSound::Exclamation},
        {3, MessageIcon::Error, SystemSound::Hand},
        {4, MessageIcon::Question, SystemSound::Question},
        {0, MessageIcon::Default, SystemSound::Asterisk},
        {5, MessageIcon::Default, SystemSound::Asterisk},
        {-1, MessageIcon::Default, SystemSound::Asterisk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        messages.Clear();
        // The cast from int is how the out-of-range kinds reach ShowMessageDialog.
        ShowMessageDialog(messages, QStringLiteral("i"), QStringLiteral("c"),
                          static_cast<MessageKind>(row.kind));
        ASSERT_EQ(messages.tasks().size(), 1u);
        EXPECT_EQ(messages.tasks()[0].icon, row.icon);
        EXPECT_EQ(messages.tasks()[0].sound, row.sound);
    }
}

// ShowMessageDialog puts the maker title over the caller's instruction, content and details, with
// the Ok set and no check box.
TEST_F(MessagesTest, MessageDialogHasTheMakerLineAndOneOkButton)
{
    ShowMessageDialog(messages, QStringLiteral("پیام"), QStringLiteral("فایل انتخابی معتبر نیست"),
                      MessageKind::Error, QStringLiteral("فرمت فایل انتخابی صحیح نیست"));
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& shown = messages.tasks()[0];
    EXPECT_EQ(shown.title, kMaker);
    EXPECT_EQ(shown.instruction, QStringLiteral("پیام"));
    EXPECT_EQ(shown.content, QStringLiteral("فایل انتخابی معتبر نیست"));
    EXPECT_EQ(shown.details, QStringLiteral("فرمت فایل انتخابی صحیح نیست"));
    EXPECT_EQ(shown.buttonSet, ButtonSet::Ok);
    EXPECT_EQ(shown.kind, MessageKind::Error);
    EXPECT_TRUE(shown.checkBoxText.isEmpty());
}

TEST_F(MessagesTest, SaveQuestionContents)
{
    struct Row {
        QString name;
        QString content;
    };
    // The file name is quoted inside the content; "%1" in the name comes out literally, so the
    // name is not substituted a second time, and an empty name gives a different sentence with no
    // quotes.
    const Row rows[] = {
        {QStringLiteral("untitled"),
         QStringLiteral("آیا مایل به ذخیره اطلاعات فایل 'untitled' هستید؟")},
        {QStringLiteral("برچسب %1"),
         QStringLiteral("آیا مایل به ذخیره اطلاعات فایل 'برچسب %1' هستید؟")},
        {QString(), QStringLiteral("آیا مایل به ذخیره اطلاعات این قایل هستید؟")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        messages.Clear();
        // The save question uses CancelNoYes, so Escape gives Cancel.
        messages.PressEscape();
        EXPECT_EQ(AskSaveChanges(messages, row.name), R::Cancel);
        ASSERT_EQ(messages.tasks().size(), 1u);
        const TaskMessage& shown = messages.tasks()[0];
        EXPECT_EQ(shown.title, kMaker);
        EXPECT_EQ(shown.instruction, QStringLiteral("ذخیره سازی فایل"));
        EXPECT_EQ(shown.content, row.content);
        EXPECT_EQ(shown.buttonSet, ButtonSet::CancelNoYes);
        EXPECT_EQ(shown.kind, MessageKind::Question);
        EXPECT_TRUE(shown.details.isEmpty());
        EXPECT_TRUE(shown.checkBoxText.isEmpty());
    }
    // The two answers are used in order by the two questions below.
    messages.AnswerWith(R::Yes);
    messages.AnswerWith(R::No);
    EXPECT_EQ(AskSaveChanges(messages, QStringLiteral("a")), R::Yes);
    EXPECT_EQ(AskSaveChanges(messages, QStringLiteral("a")), R::No);
}

TEST_F(MessagesTest, FatalErrorMessage)
{
    // The caller's text goes only into the details; the instruction and content are fixed.
    ShowFatalError(messages, QStringLiteral("Wrong bitmap format - must be 32 bits/pixel"));
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& shown = messages.tasks()[0];
    EXPECT_EQ(shown.title, kMaker);
    EXPECT_EQ(shown.instruction, QStringLiteral("اجرای ناموفق برنامه"));
    EXPECT_EQ(shown.content,
              QStringLiteral("خطایی در اجرای برنامه رخ داده است، ادامه اجرا امکان پذیر نیست."));
    EXPECT_EQ(shown.details, QStringLiteral("Wrong bitmap format - must be 32 bits/pixel"));
    EXPECT_EQ(shown.buttonSet, ButtonSet::Ok);
    EXPECT_EQ(shown.kind, MessageKind::Error);
}

TEST_F(MessagesTest, FlashNoticesAreRecordedAndNeverWait)
{
    // ShowFlashNotice returns true at once and records a flash, not a task dialog, so no answer is
    // needed.
    EXPECT_TRUE(ShowFlashNotice(messages, QStringLiteral("فایل با موفقیت ایجاد گردید.")));
    EXPECT_TRUE(ShowFlashNotice(messages, QStringLiteral("دوم")));
    ASSERT_EQ(messages.flashes().size(), 2u);
    EXPECT_EQ(messages.flashes()[0].caption, QStringLiteral("پیغام"));
    EXPECT_EQ(messages.flashes()[0].text, QStringLiteral("فایل با موفقیت ایجاد گردید."));
    // Every notice asks to close itself after 2000 ms.
    EXPECT_EQ(messages.flashes()[0].closeAfterMs, 2000);
    EXPECT_TRUE(messages.tasks().empty());
}

TEST_F(MessagesTest, BalloonHintKindsAndPlace)
{
    QWidget window;
    window.setGeometry(100, 200, 400, 300);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 30, 150, 24);
    window.show();
    // The balloon points 20 pixels in from the control's left edge at its bottom: window (100,
    // 200) plus (10 + 20, 30 + 24) gives (130, 254).
    const QPoint expected = window.geometry().topLeft() + QPoint(10 + 20, 30 + 24);

    struct Row {
        int kind;
        MessageIcon icon;
        SystemSound sound;
    };
    // Kinds 0 to 3 all ring Exclamation, with kinds 1 to 3 giving their own icon; kind 4 gets no
    // icon and no sound.
    const Row rows[] = {{0, MessageIcon::Default, SystemSound::Exclamation},
                        {1, MessageIcon::Information, SystemSound::Exclamation},
                        {2, MessageIcon::Warning, SystemSound::Exclamation},
                        {3, MessageIcon::Error, SystemSound::Exclamation},
                        {4, MessageIcon::Default, SystemSound::None}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        messages.Clear();
        ShowBalloonHint(messages, edit, row.kind, QStringLiteral("اعتبار سنجي"),
                        QStringLiteral("لطفا فایل اکسل را معرفی نمایید."));
        ASSERT_EQ(messages.balloons().size(), 1u);
        const BalloonHint& hint = messages.balloons()[0];
        EXPECT_EQ(hint.control.data(), edit);
        EXPECT_EQ(hint.icon, row.icon);
        EXPECT_EQ(hint.sound, row.sound);
        EXPECT_EQ(hint.title, QStringLiteral("اعتبار سنجي"));
        EXPECT_EQ(hint.text, QStringLiteral("لطفا فایل اکسل را معرفی نمایید."));
        EXPECT_EQ(hint.position, expected);
        // Every balloon hides after 3000 ms and is at most 300 pixels wide.
        EXPECT_EQ(hint.hideAfterMs, 3000);
        EXPECT_EQ(hint.maxWidth, 300);
    }
    messages.Clear();
    // A null control shows no balloon at all.
    ShowBalloonHint(messages, nullptr, 2, QStringLiteral("t"), QStringLiteral("x"));
    EXPECT_TRUE(messages.balloons().empty());
}

} // namespace
} // namespace vantu::app
