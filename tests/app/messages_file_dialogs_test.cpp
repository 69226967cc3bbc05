// The file and font dialog seam: filter conversion, the scripted presenter, and Qt's dialogs
// driven offscreen.
#include "app/PictureDialog.h"
#include "app/Translations.h"
#include "messages_printers.h"
#include "support/doubles/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace vantu::app {
namespace {

// FilterToQt turns "name|patterns" pairs into "name (patterns)", with ';' between patterns
// becoming spaces and pairs joined by ";;". A name that already shows patterns still gets them
// appended, text without '|' passes unchanged, and empty stays empty.
TEST(FileDialogFilterTest, PipeFiltersBecomeQtFilters)
{
    struct Row {
        QString filter;
        QString expected;
    };
    const Row rows[] = {
        {QStringLiteral("Vantu Barcode File|*.vlb"), QStringLiteral("Vantu Barcode File (*.vlb)")},
        {QStringLiteral("Excel Files (*.xls)|*.xls"),
         QStringLiteral("Excel Files (*.xls) (*.xls)")},
        {QStringLiteral("All (*.gif;*.jpg)|*.gif;*.bmp;*.jpg|GIF Image (*.gif)|*.gif"),
         QStringLiteral("All (*.gif;*.jpg) (*.gif *.bmp *.jpg);;GIF Image (*.gif) (*.gif)")},
        {QStringLiteral("Images (*.png)"), QStringLiteral("Images (*.png)")},
        {QString(), QString()},
    };
    for (const Row& row : rows) {
        // The trace names the input row when an expectation fails.
        SCOPED_TRACE(row.filter.toStdString());
        EXPECT_EQ(FilterToQt(row.filter), row.expected);
    }
}

TEST(ScriptedDialogsTest, RecordsRequestsAndAnswersInOrder)
{
    ScriptedDialogPresenter dialogs;
    // Answers are queued in advance and used in call order, whatever the dialog kind. Once the
    // queue is empty, the picture request gets an empty name, the same as a cancel.
    dialogs.QueueFileName(QStringLiteral("/tmp/a.vlb"));
    dialogs.QueueCancel();
    FileDialogRequest request{QStringLiteral("Vantu Barcode File"),
                              QStringLiteral("Vantu Barcode File|*.vlb"), QStringLiteral(".vlb"),
                              QStringLiteral("untitled")};
    EXPECT_EQ(dialogs.AskSaveFile(nullptr, request), QStringLiteral("/tmp/a.vlb"));
    EXPECT_EQ(dialogs.AskOpenFile(nullptr, request), QString());
    EXPECT_EQ(dialogs.AskPictureFile(nullptr, request), QString());
    // Every request is recorded with its kind and the request as passed, including the one that
    // had no queued answer.
    ASSERT_EQ(dialogs.fileCalls().size(), 3u);
    EXPECT_EQ(dialogs.fileCalls()[0].kind, ScriptedDialogPresenter::Kind::Save);
    EXPECT_EQ(dialogs.fileCalls()[0].request.fileName, QStringLiteral("untitled"));
    EXPECT_EQ(dialogs.fileCalls()[2].kind, ScriptedDialogPresenter::Kind::Picture);

    dialogs.QueueFont({QFont(QStringLiteral("Tahoma"), 14), QColor(Qt::red)});
    const FontChoice initial{QFont(QStringLiteral("Vantu"), 9), QColor(Qt::black)};
    const auto chosen = dialogs.AskFont(nullptr, initial);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(chosen->color, QColor(Qt::red));
    // With no queued font the answer is empty, the same as a cancelled dialog; the initial font of
    // each call is recorded.
    EXPECT_FALSE(dialogs.AskFont(nullptr, initial).has_value());
    ASSERT_EQ(dialogs.fontCalls().size(), 2u);
    EXPECT_EQ(dialogs.fontCalls()[0].font.family(), QStringLiteral("Vantu"));
}

// Timers of one modal wait. They are owned by an object that dies with it, so a timer left
// over from one test never acts on a later test's dialog.
QObject& ModalTimers()
{
    static QObject* owner = nullptr;
    // Deleting the previous owner also drops its pending single-shot timers. On the first call it
    // deletes a null pointer, which does nothing.
    delete owner;
    owner = new QObject;
    return *owner;
}

// Checks every 10 ms for an active modal of the wanted type, rescheduling itself on the same
// owner. With 200 tries it waits about two seconds before failing the test.
template <typename Dialog>
void PollForModal(QObject& owner, std::function<void(Dialog&)> act, int triesLeft)
{
    QTimer::singleShot(10, &owner, [&owner, act = std::move(act), triesLeft]() mutable {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(*dialog);
            return;
        }
        if (triesLeft > 0)
            PollForModal<Dialog>(owner, std::move(act), triesLeft - 1);
        else
            ADD_FAILURE() << "no dialog is showing";
    });
}

// Must be called before the blocking Ask call, because the timers fire inside that dialog's own
// event loop. The 5-second timer rejects any modal still open, so a test cannot hang.
template <typename Dialog> void WhenModalShows(std::function<void(Dialog&)> act)
{
    QObject& owner = ModalTimers();
    PollForModal<Dialog>(owner, std::move(act), 200);
    QTimer::singleShot(5000, &owner, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

TEST(QtDialogsTest, SaveDialogAddsTheDefaultExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtDialogPresenter presenter;
    QString title;
    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        dialog.setDirectory(dir.path());
        // Typed as a person would: the name box is what accepting reads.
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("label"));
        else
            dialog.selectFile(dir.filePath(QStringLiteral("label")));
        // The presenter appends the default ".vlb" to the typed name, giving label.vlb in the
        // chosen directory.
        static_cast<QDialog&>(dialog).accept();
    });
    const QString chosen = presenter.AskSaveFile(
        nullptr, {QStringLiteral("Vantu Barcode File"), QStringLiteral("Vantu Barcode File|*.vlb"),
                  QStringLiteral(".vlb"), QStringLiteral("untitled")});
    EXPECT_EQ(title, QStringLiteral("Vantu Barcode File"));
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("label.vlb")));

    // A rejected open dialog gives an empty name.
    WhenModalShows<QFileDialog>(
        [](QFileDialog& dialog) { static_cast<QDialog&>(dialog).reject(); });
    EXPECT_TRUE(presenter
                    .AskOpenFile(nullptr,
                                 {QStringLiteral("Vantu Barcode File"),
                                  QStringLiteral("Vantu Barcode File|*.vlb"), QString(), QString()})
                    .isEmpty());
}

TEST(QtDialogsTest, FontDialogReturnsFontAndColour)
{
    QtDialogPresenter presenter;
    WhenModalShows<QDialog>([](QDialog& dialog) {
        // The colour choice is a combo box found by object name; its starting text follows the
        // black that was passed in.
        auto* colors = dialog.findChild<QComboBox*>(QStringLiteral("Color_CMB"));
        ASSERT_NE(colors, nullptr);
        EXPECT_EQ(colors->currentText(), QStringLiteral("Black"));
        colors->setCurrentIndex(colors->findText(QStringLiteral("Red")));
        dialog.accept();
    });
    const auto chosen =
        presenter.AskFont(nullptr, {QFont(QStringLiteral("DejaVu Sans"), 14), QColor(Qt::black)});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->color, QColor(Qt::red));
    // The point size passed in comes back unchanged alongside the chosen colour.
    EXPECT_EQ(chosen->font.pointSize(), 14);

    WhenModalShows<QDialog>([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(presenter.AskFont(nullptr, {QFont(), QColor(Qt::black)}).has_value());
}

TEST(QtDialogsTest, QtsOwnDialogsInPersianRightToLeft)
{
    // A null translator means Qt's translation files were not found; a changed "Look in:" text
    // confirms the Persian one is loaded.
    QTranslator* persian = InstallQtTranslations();
    ASSERT_NE(persian, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));

    QtDialogPresenter presenter;
    bool native = true;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QStringList filters;
    WhenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        // The dialog must be Qt's own widget dialog rather than the platform's native one, so its
        // layout direction and filters can be read.
        native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
        direction = dialog.layoutDirection();
        filters = dialog.nameFilters();
        static_cast<QDialog&>(dialog).reject();
    });
    presenter.AskPictureFile(nullptr, PictureDialogRequest());
    EXPECT_FALSE(native);
    EXPECT_EQ(direction, Qt::RightToLeft);
    // Every format Qt reads is listed under "All", PNG among them.
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.front().contains(QStringLiteral("*.png"))) << filters.front().toStdString();
    EXPECT_TRUE(filters.front().contains(QStringLiteral("*.wmf")));

    // Removing and deleting the translator keeps later tests in untranslated text.
    QCoreApplication::removeTranslator(persian);
    delete persian;
}

} // namespace
} // namespace vantu::app
