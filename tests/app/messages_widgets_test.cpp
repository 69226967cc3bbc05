// The Qt windows behind the messages, driven offscreen: each test acts on the dialog from
// inside its modal loop.
#include "app/MessageWidgets.h"
#include "app/Message_UNT.h"
#include "messages_printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace vantu::app {
namespace {

class MessageWidgetsTest : public ::testing::Test {
protected:
    // Runs `act` on the task dialog once it is up. Dialogs still open after five seconds are
    // rejected, so that a failing test ends.
    // The timers belong to the test: one left running would otherwise act on a later test's
    // dialog.
    void WhenDialogShows(std::function<void(TMessageBox&)> act, int triesLeft = 200)
    {
        // The first attempt runs at once and each retry waits 10 ms, so with 200 tries the polling
        // lasts about two seconds; `timers_` as the context means Qt drops pending calls when the
        // fixture is destroyed.
        QTimer::singleShot(
            triesLeft == 200 ? 0 : 10, &timers_, [this, act = std::move(act), triesLeft]() mutable {
                // Once the dialog's modal loop runs it is the active modal widget; qobject_cast
                // gives null for any other modal window, which then counts as not yet showing.
                auto* box = qobject_cast<TMessageBox*>(QApplication::activeModalWidget());
                if (box) {
                    // `act` runs inside the dialog's loop and must end it, for example by clicking
                    // a button; the blocking call of the test then returns.
                    act(*box);
                    return;
                }
                if (triesLeft > 0)
                    WhenDialogShows(std::move(act), triesLeft - 1);
                else
                    ADD_FAILURE() << "no task dialog is showing";
            });
        // Only the first call, with the default count, arms the five-second watchdog, so retries
        // do not add more of them.
        if (triesLeft != 200)
            return;
        // Rejecting every TMessageBox still open ends its modal loop, so a test whose `act` never
        // closed the dialog still returns.
        QTimer::singleShot(5000, &timers_, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<TMessageBox*>(widget))
                    box->reject();
            }
        });
    }
    // Parent of every single-shot timer above; it is destroyed with the fixture, and Qt cancels
    // the calls it still holds.
    QObject timers_;

    // Waits until `done` holds, for at most `ms`.
    static bool WaitFor(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    // Only visible top-level windows of type T count; hidden ones waiting to be deleted are
    // skipped.
    template <typename T> static QList<T*> TopLevels()
    {
        QList<T*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* typed = qobject_cast<T*>(widget); typed && typed->isVisible())
                found << typed;
        }
        return found;
    }

    // Keeps the time of the notices: records when each asked to close and closes it on
    // demand, so that no test waits for a clock.
    class ManualTimer final : public NoticeTimer {
    public:
        // Starts nothing: the delay and callback are only recorded, and the owner is held as a
        // QPointer so a callback whose owner was deleted can be skipped.
        void After(int ms, QObject* owner, std::function<void()> done) override
        {
            pending.push_back({ms, QPointer<QObject>(owner), std::move(done)});
        }
        // The delays in the order they were asked for, so tests can check them without waiting.
        std::vector<int> Times() const
        {
            std::vector<int> ms;
            for (const auto& p : pending)
                ms.push_back(p.ms);
            return ms;
        }
        // Runs what is due, then frees what it let go of.
        void RunAll()
        {
            // std::exchange empties `pending` before any callback runs, so a callback that asks
            // for a new delay adds to the fresh list and is not run in this pass.
            for (auto& p : std::exchange(pending, {}))
                if (p.owner)
                    p.done();
            // Runs deletions posted with deleteLater by the callbacks, so windows they closed are
            // gone before the test looks.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        struct Pending {
            int ms;
            QPointer<QObject> owner;
            std::function<void()> done;
        };
        std::vector<Pending> pending;
    };

    // Declared before the presenter that is given its address, so it is built first and destroyed
    // after it.
    ManualTimer clock;
    QtMessagePresenter qtPresenter{&clock};
};

TEST_F(MessageWidgetsTest, DialogShowsTextsAndButtonsAndReturnsThePressedOne)
{
    QStringList captions;
    QString title, instruction, content;
    bool rightToLeft = false;
    bool iconShown = false;
    // Runs inside the modal loop: reads the widgets by object name, then clicks Button101 to end
    // it; the captured values are checked after AskSaveChanges returns.
    WhenDialogShows([&](TMessageBox& box) {
        title = box.windowTitle();
        rightToLeft = box.layoutDirection() == Qt::RightToLeft;
        instruction = box.findChild<QLabel*>(QStringLiteral("Instruction_LBL"))->text();
        content = box.findChild<QLabel*>(QStringLiteral("Content_LBL"))->text();
        iconShown = !box.findChild<QLabel*>(QStringLiteral("Icon_LBL"))->isHidden();
        // Ids without a button are skipped, so `captions` holds only the buttons the dialog made.
        for (int id = 100; id <= 102; ++id) {
            if (auto* button = box.findChild<QPushButton*>(QStringLiteral("Button%1").arg(id)))
                captions << button->text();
        }
        // The save question has neither a check box nor details, so neither widget should be
        // created.
        EXPECT_EQ(box.findChild<QCheckBox*>(), nullptr);
        EXPECT_EQ(box.findChild<QToolButton*>(QStringLiteral("Expand_BTN")), nullptr);
        // Button101 is the second of CancelNoYes, which gives No.
        box.findChild<QPushButton*>(QStringLiteral("Button101"))->click();
    });
    EXPECT_EQ(AskSaveChanges(qtPresenter, QStringLiteral("untitled")), ModalResult::No);
    EXPECT_EQ(title, QStringLiteral("گروه نرم افزاری وانتو"));
    EXPECT_TRUE(rightToLeft);
    EXPECT_TRUE(iconShown);
    EXPECT_EQ(instruction, QStringLiteral("ذخیره سازی فایل"));
    EXPECT_EQ(content, QStringLiteral("آیا مایل به ذخیره اطلاعات فایل 'untitled' هستید؟"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("انصراف"), QStringLiteral("خير"),
                                     QStringLiteral("بله")}));
}

TEST_F(MessageWidgetsTest, EscapeGivesTheCancelResult)
{
    struct Row {
        ButtonSet set;
        ModalResult escape;
    };
    // Each row arms its own WhenDialogShows before the blocking ShowTaskMessage call; the Escape
    // results match those of the scripted presenter: No, Ignore and Cancel.
    for (const Row& row : {Row{ButtonSet::NoYes, ModalResult::No},
                           Row{ButtonSet::AbortRetryIgnore, ModalResult::Ignore},
                           Row{ButtonSet::CancelNoYes, ModalResult::Cancel}}) {
        SCOPED_TRACE(static_cast<int>(row.set));
        WhenDialogShows([](TMessageBox& box) {
            // The key event goes straight to the dialog, as a press of Escape would.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&box, &escape);
        });
        EXPECT_EQ(ShowTaskMessage(qtPresenter, QStringLiteral("t"), QStringLiteral("i"),
                                  QStringLiteral("c"), 0, false, 0, row.set, MessageKind::Warning,
                                  QString()),
                  row.escape);
    }
}

TEST_F(MessageWidgetsTest, DetailsUnfoldAndCheckBoxStateComesBack)
{
    QStringList expandCaptions;
    bool detailsBefore = true;
    bool detailsAfter = false;
    WhenDialogShows([&](TMessageBox& box) {
        auto* expand = box.findChild<QToolButton*>(QStringLiteral("Expand_BTN"));
        ASSERT_NE(expand, nullptr);
        // The details start folded, and the expand button's caption switches when they unfold.
        detailsBefore = box.detailsShown();
        expandCaptions << expand->text();
        expand->click();
        expandCaptions << expand->text();
        detailsAfter = box.detailsShown();
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("Details_LBL"))->text(),
                  QStringLiteral("بعد از نصب سیستم شما نیاز به Restart دارد."));
        auto* check = box.findChild<QCheckBox*>(QStringLiteral("Check_CHK"));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->text(), QStringLiteral("اين سوال دوباره پرسيده نشود"));
        check->setChecked(true);
        // Button100 is No in NoYes; the tick still comes back although No was pressed.
        box.findChild<QPushButton*>(QStringLiteral("Button100"))->click();
    });
    bool state = false;
    EXPECT_EQ(ShowTaskMessage(qtPresenter, QStringLiteral("t"), QStringLiteral("نصب زبان فارسی"),
                              QStringLiteral("آیا مایل به نصب زبان فارسی هستید؟"), 0, true, 0,
                              ButtonSet::NoYes, MessageKind::Question,
                              QStringLiteral("بعد از نصب سیستم شما نیاز به Restart دارد."), state),
              ModalResult::No);
    EXPECT_TRUE(state);
    EXPECT_FALSE(detailsBefore);
    EXPECT_TRUE(detailsAfter);
    EXPECT_EQ(expandCaptions, (QStringList{QStringLiteral("نمايش راهنمايي بيشتر"),
                                           QStringLiteral("بستن راهنمايي بيشتر")}));
}

TEST_F(MessageWidgetsTest, TwoNoticesAreIndependentAndCloseThemselves)
{
    // The caller goes on at once: both notices are up together.
    EXPECT_TRUE(ShowFlashNotice(qtPresenter, QStringLiteral("اول")));
    EXPECT_TRUE(ShowFlashNotice(qtPresenter, QStringLiteral("دوم")));
    // Both notices are visible at once and must not overlap.
    QList<TFlashBox*> boxes = TopLevels<TFlashBox>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_FALSE(boxes[0]->geometry().intersects(boxes[1]->geometry()));
    for (TFlashBox* box : boxes) {
        EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("Caption_LBL"))->text(),
                  QStringLiteral("پیغام"));
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    }
    // Each notice asked the manual clock for 2000 ms, and nothing has run them yet.
    EXPECT_EQ(clock.Times(), (std::vector<int>{2000, 2000}));
    // Handling events alone must not close the notices, since the manual clock starts no real
    // timer.
    QApplication::processEvents();
    EXPECT_EQ(TopLevels<TFlashBox>().size(), 2) << "up until their time has come";
    clock.RunAll();
    // Closing may be deferred, so the test polls for up to five seconds after the due callbacks
    // run.
    EXPECT_TRUE(WaitFor([&] { return TopLevels<TFlashBox>().isEmpty(); }, 5000));
}

TEST_F(MessageWidgetsTest, NoticeClosesByItsCloseButton)
{
    ShowFlashNotice(qtPresenter, QStringLiteral("x"));
    QList<TFlashBox*> boxes = TopLevels<TFlashBox>();
    ASSERT_EQ(boxes.size(), 1);
    // The close button closes a notice without the clock having run.
    boxes[0]->findChild<QToolButton*>(QStringLiteral("Close_BTN"))->click();
    EXPECT_TRUE(WaitFor([&] { return TopLevels<TFlashBox>().isEmpty(); }, 500));
}

TEST_F(MessageWidgetsTest, BalloonPointsBelowTheControlAndHidesAfterThreeSeconds)
{
    QWidget window;
    window.setGeometry(100, 200, 400, 300);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 30, 150, 24);
    window.show();

    ShowBalloonHint(qtPresenter, edit, 2, QStringLiteral("اعتبار سنجي"), QStringLiteral("متن"));
    ShowBalloonHint(qtPresenter, edit, 4, QStringLiteral("بدون نماد"), QStringLiteral("متن"));
    // The balloons are found among the window's descendants, where `edit` is a child.
    const QList<TBalloonHint*> tips = window.findChildren<TBalloonHint*>();
    ASSERT_EQ(tips.size(), 2);
    for (TBalloonHint* tip : tips) {
        EXPECT_TRUE(tip->isVisible());
        // The same anchor as the scripted test: window top-left plus (30, 54).
        EXPECT_EQ(tip->anchor(), window.geometry().topLeft() + QPoint(30, 54));
        EXPECT_LE(tip->width(), 300);
    }
    // The test takes tips[0] as the kind 2 balloon, which has an icon, and tips[1] as the kind 4
    // one, which has none.
    const bool warningHasIcon = tips[0]->findChild<QLabel*>(QStringLiteral("Icon_LBL")) != nullptr;
    const bool questionHasIcon = tips[1]->findChild<QLabel*>(QStringLiteral("Icon_LBL")) != nullptr;
    EXPECT_TRUE(warningHasIcon);
    EXPECT_FALSE(questionHasIcon);

    // Each balloon asked for 3000 ms; they stay up until RunAll.
    EXPECT_EQ(clock.Times(), (std::vector<int>{3000, 3000}));
    QApplication::processEvents();
    EXPECT_EQ(window.findChildren<TBalloonHint*>().size(), 2) << "up until their time has come";
    clock.RunAll();
    EXPECT_TRUE(WaitFor([&] { return window.findChildren<TBalloonHint*>().isEmpty(); }, 5000));
}

} // namespace
} // namespace vantu::app
