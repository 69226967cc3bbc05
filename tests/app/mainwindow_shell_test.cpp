// The main window's frame: layout, first show and activation, dropped files, the save
// question, document shortcuts, the caption's "*", unhandled errors, and the start-up.
#include "language_fixture.h"
#include "mainwindow_fixture.h"

#include "app/Registry.h"
#include "app/Splash_UNT.h"
#include "document/LabelDocument.h"
#include "document/ProgramInfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace vantu::app::testing {
namespace {

// Texts the tests compare against: the invalid-file message, its wrong-format detail, and the save
// question's instruction.
const QString kNotValid = QStringLiteral("فایل انتخابی معتبر نیست");
const QString kWrongFormat = QStringLiteral("فرمت فایل انتخابی صحیح نیست");
const QString kSaveQuestion = QStringLiteral("ذخیره سازی فایل");

// Writes a fresh document with one extra set named TSet12 and returns its full path, for tests
// that need a real file to open or drop.
QString WriteDocument(const QTemporaryDir& dir, const QString& fileName)
{
    // The document is built apart from any window, so the file's content does not depend on the
    // window under test.
    document::LabelDocument doc;
    doc.NewDocument(document::PageFieldTexts());
    doc.AppendSet(QStringLiteral("TSet12"));
    const QString path = dir.filePath(fileName);
    doc.SaveToFile(path);
    return path;
}

TEST_F(MainWindowTest, FrameRegionsAndStartValues)
{
    Build();
    // The frame is laid out right to left, so the rest of the test checks positions with that
    // direction in mind.
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w->minimumSize(), QSize(700, 450));
    EXPECT_EQ(w->font().family(), QStringLiteral("Vantu"));
    EXPECT_EQ(Get<QFrame>("ToolBar_PNL")->height(), 66);
    EXPECT_EQ(Get<QFrame>("Status_PNL")->height(), 36);
    EXPECT_EQ(Get<QFrame>("Right_PNL")->minimumWidth(), 200);
    EXPECT_FALSE(Get<QProgressBar>("Watting_PB")->isVisible());
    EXPECT_TRUE(Get<QFrame>("Left_PNL")->isVisible());
    EXPECT_EQ(Get<QLabel>("Version_LBL")->text(), QStringLiteral("نگارش : 3.61.2"));
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - untitled"));
    // The window starts at zoom 2, and the zoom slider shows the same value.
    EXPECT_EQ(w->Zoom(), 2);
    EXPECT_EQ(Get<QSlider>("Zoom_TB")->value(), 2);
    // Right to left: the inspector first (at the right), the thumbnails last.
    EXPECT_EQ(Get<QSplitter>("Main_SPL")->widget(0), Get<QFrame>("Right_PNL"));
    EXPECT_EQ(Get<QSplitter>("Main_SPL")->widget(2), Get<QFrame>("ThumbsContainer_PNL"));
    // The 51 × 34 mm box at 4 px/mm and zoom 2, the surface 2 px smaller.
    EXPECT_EQ(w->PDesigner_PNL()->size(), QSize(408, 272));
    EXPECT_EQ(w->Designer_PNL()->size(), QSize(406, 270));
    // The first show leaves eight nodes in the window.
    EXPECT_EQ(w->Nodes().size(), 8);
    for (const char* name :
         {"TopRuler_IMG", "ButtomRuler_IMG", "LeftRuler_IMG", "RightRuler_IMG", "NewSet_BTN",
          "CopySet_BTN", "DeleteSet_BTN", "ExcelImport_BTN", "Info_PNL", "Container_SCB",
          "SettingList_NXI", "Object_LV", "AboutUs_BTN", "Node7", "Designer_PNL", "PDesigner_PNL"})
        EXPECT_NE(w->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    // Rulers 30 px thick, 5 px off the frame.
    EXPECT_EQ(Get<designer::TRulerPanel>("TopRuler_IMG")->geometry(),
              QRect(w->PDesigner_PNL()->x(), w->PDesigner_PNL()->y() - 35, 408, 30));
    // The right ruler's x is the frame's x plus the surface's 406 px plus 6, that is 412 px to the
    // right of the frame's left edge.
    EXPECT_EQ(Get<designer::TRulerPanel>("RightRuler_IMG")->x(), w->PDesigner_PNL()->x() + 406 + 6);
    // Element commands off, Save off while nothing changed.
    for (QToolButton* b : {Get<QToolButton>("Print_BTN"), Get<QToolButton>("Preview_BTN"),
                           Get<QToolButton>("Delete_BTN"), Get<QToolButton>("Save_BTN")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The Print caption label is disabled together with its button.
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("Print_LBL"))->isEnabled());
}

TEST_F(MainWindowTest, FirstShowStartsADocumentFromTheInspector)
{
    Build();
    // Each Xml() call re-parses the window's current document, so page and unit come from two
    // separate trees. Both stay valid because the fixture keeps every tree until the test ends.
    const pugi::xml_node page = Xml().page();
    const pugi::xml_node unit = Xml().unit();
    const struct {
        pugi::xml_node node;
        const char* attribute;
        const char* value;
    } rows[] = {
        {page, "Zoom", "2"},        {page, "Type", "0"},       {page, "Width", "210"},
        {page, "Height", "297"},    {page, "LeftMargin", "5"}, {page, "BottomMargin", "5"},
        {unit, "Col", "2"},         {unit, "Row", "2"},        {unit, "Top", "5"},
        {unit, "Left", "5"},        {unit, "BoxWidth", "51"},  {unit, "BoxHeight", "34"},
        {unit, "PrintBorder", "0"}, {unit, "SetCount", "1"},
    };
    // The attributes are compared as the strings written into the document, so "2" and "2.0" would
    // differ.
    for (const auto& r : rows)
        EXPECT_STREQ(r.node.attribute(r.attribute).value(), r.value) << r.attribute;
    EXPECT_TRUE(ActiveSetNode());
    // The document created at first show counts as saved, so leaving it would ask nothing.
    EXPECT_TRUE(w->IsSaved());
}

TEST_F(MainWindowTest, CommandLineDocumentIsCheckedByItsExtension)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString file;
        bool refused;
        bool opened;
        int wizardAtActivation;
    } rows[] = {
        {"capitals", WriteDocument(dir, QStringLiteral("Shop.VLB")), false, true, 0},
        {"lower case", WriteDocument(dir, QStringLiteral("shop.vlb")), false, true, 0},
        {"text file", dir.filePath(QStringLiteral("notes.txt")), true, false, 1},
        {"unreadable document", dir.filePath(QStringLiteral("missing.vlb")), false, false, 1},
    };
    // Each row rebuilds an unshown window and hands it a file before FormShow. Upper- and
    // lower-case .vlb both open, a .txt is refused with an error before any attempt to open, and a
    // missing .vlb is attempted but fails.
    for (const auto& r : rows) {
        messages.Clear();
        wizardRuns = 0;
        opened.clear();
        Build(false);
        // IsShowWizard false lets FormActivate run the first-activation New command, which the
        // fixture's Build normally suppresses.
        w->IsShowWizard = false;
        w->SetCommandLineDocument(r.file);
        w->FormShow();
        // `opened` counts the paths handed to OnOpenDocumentFile, so the missing .vlb still counts
        // as one attempt even though the open fails.
        EXPECT_EQ(opened.size(), r.refused ? 0 : 1) << r.name;
        EXPECT_EQ(w->CommandLineDocumentOpened(), r.opened) << r.name;
        if (r.refused) {
            ASSERT_EQ(messages.tasks().size(), 1u) << r.name;
            EXPECT_EQ(messages.tasks()[0].instruction, QStringLiteral("پیام")) << r.name;
            EXPECT_EQ(messages.tasks()[0].content, kNotValid) << r.name;
            EXPECT_EQ(messages.tasks()[0].details, kWrongFormat) << r.name;
            EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Error) << r.name;
        }
        if (r.opened) {
            // FileName is the file's complete base name, "Shop" for Shop.VLB.
            EXPECT_EQ(w->FileName(), QFileInfo(r.file).completeBaseName()) << r.name;
        }
        w->FormActivate();
        // The wizard runs at the first activation only when no command-line document was opened.
        // In this table that means the refused .txt and the unreadable .vlb.
        EXPECT_EQ(wizardRuns, r.wizardAtActivation) << r.name;
        // Later activations do nothing.
        w->FormActivate();
        EXPECT_EQ(wizardRuns, r.wizardAtActivation) << r.name;
    }
}

// Each way of leaving the open document asks first; Cancel changes nothing, Yes saves first,
// No goes on.
TEST_F(MainWindowTest, SaveQuestionBeforeTheDocumentIsReplaced)
{
    QTemporaryDir dir;
    const QString doc = WriteDocument(dir, QStringLiteral("other.vlb"));
    enum class Way { Drop, NewButton, CtrlN, Close };
    const struct {
        const char* name;
        Way way;
        ModalResult answer;
        bool goesOn;
        int saves;
    } rows[] = {
        {"drop, cancel", Way::Drop, ModalResult::Cancel, false, 0},
        {"New, cancel", Way::NewButton, ModalResult::Cancel, false, 0},
        {"Ctrl+N, cancel", Way::CtrlN, ModalResult::Cancel, false, 0},
        {"close, cancel", Way::Close, ModalResult::Cancel, false, 0},
        {"drop, yes", Way::Drop, ModalResult::Yes, true, 1},
        {"New, no", Way::NewButton, ModalResult::No, true, 0},
        {"close, yes", Way::Close, ModalResult::Yes, true, 1},
        {"close, no", Way::Close, ModalResult::No, true, 0},
    };
    for (const auto& r : rows) {
        // Every row builds its own shown window, so the rows do not share a document or recorded
        // messages.
        Build();
        messages.Clear();
        saveRuns = wizardRuns = 0;
        opened.clear();
        // Adding a barcode marks the document unsaved, so the caption ends with a star and each
        // way of leaving must ask first.
        w->Barcode_BTNClick();
        const QString caption = Caption();
        ASSERT_TRUE(caption.endsWith('*')) << r.name;
        // One answer is queued, for the single save question expected below.
        messages.AnswerWith(r.answer);
        bool went = false;
        switch (r.way) {
        case Way::Drop:
            w->DropFiles({doc});
            went = !opened.isEmpty();
            break;
        case Way::NewButton:
            w->New_BTNClick();
            went = wizardRuns == 1;
            break;
        case Way::CtrlN:
            Key(Qt::Key_N, Qt::ControlModifier);
            went = wizardRuns == 1;
            break;
        case Way::Close:
            // QWidget::close returns false when the close is refused, so its result shows whether
            // the window went on to close.
            went = w->close();
            break;
        }
        ASSERT_EQ(messages.tasks().size(), 1u) << r.name;
        EXPECT_EQ(messages.tasks()[0].instruction, kSaveQuestion) << r.name;
        EXPECT_EQ(messages.tasks()[0].content,
                  QStringLiteral("آیا مایل به ذخیره اطلاعات فایل 'untitled' هستید؟"))
            << r.name;
        EXPECT_EQ(went, r.goesOn) << r.name;
        EXPECT_EQ(saveRuns, r.saves) << r.name;
        // After Cancel, the unchanged caption, the one barcode still on the surface and the window
        // still visible show that nothing was replaced.
        if (!r.goesOn) {
            EXPECT_EQ(Caption(), caption) << r.name;
            EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 1) << r.name;
            EXPECT_TRUE(w->isVisible()) << r.name;
        }
    }
}

TEST_F(MainWindowTest, SavedDocumentClosesAndRenewsWithoutAQuestion)
{
    Build();
    // A saved document may close without a question, and New then goes straight to the wizard.
    EXPECT_TRUE(w->FormCloseQuery());
    w->New_BTNClick();
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_TRUE(messages.tasks().empty());
}

TEST_F(MainWindowTest, DropOpensTheFirstDocumentOnly)
{
    QTemporaryDir dir;
    const QString first = WriteDocument(dir, QStringLiteral("first.vlb"));
    const QString second = WriteDocument(dir, QStringLiteral("second.vlb"));
    Build();
    // Only the first path is opened. The second valid document and the nonexistent third are
    // ignored.
    w->DropFiles({first, second, dir.filePath(QStringLiteral("third.vlb"))});
    EXPECT_EQ(opened, QStringList{first});
    // The name shown is the file name without its extension.
    EXPECT_EQ(w->FileName(), QStringLiteral("first"));
    EXPECT_TRUE(messages.tasks().empty());

    // A picture is refused and the open document stays as it was.
    w->Text_BTNClick();
    const QString caption = Caption();
    // The first dropped path decides: a .png first is refused even though a valid document follows
    // it.
    w->DropFiles({dir.filePath(QStringLiteral("photo.png")), second});
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].content, kNotValid);
    EXPECT_EQ(messages.tasks()[0].details, kWrongFormat);
    // `opened` still holds only the first drop's document, so the refusal opened nothing.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(Caption(), caption);
}

TEST_F(MainWindowTest, TwoChangesAddOneStarAndSavingRemovesIt)
{
    Build();
    w->Barcode_BTNClick();
    w->Text_BTNClick();
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - untitled*"));
    EXPECT_TRUE(Get<QToolButton>("Save_BTN")->isEnabled());
    // The same name keeps the star.
    w->SetDocumentName(QStringLiteral("untitled"));
    EXPECT_EQ(Caption().count('*'), 1);
    // SetSaved(true) removes the star and disables Save again.
    w->SetSaved(true);
    EXPECT_EQ(Caption(), QStringLiteral("بارکد ساز وانتو - untitled"));
    EXPECT_FALSE(Get<QToolButton>("Save_BTN")->isEnabled());
}

TEST_F(MainWindowTest, DocumentShortcutsNeedCtrlAlone)
{
    Build();
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        int wizard;
        int saves;
    } rows[] = {
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, 1, 0},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, 0, 1},
        {"Ctrl+Shift+N", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, 0, 0},
        {"Ctrl+Alt+S", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier, 0, 0},
        {"N", Qt::Key_N, Qt::NoModifier, 0, 0},
    };
    // All rows use one window; the counters are reset before each key. N and S count only with
    // Ctrl alone, and adding Shift or Alt, or leaving Ctrl out, runs nothing.
    for (const auto& r : rows) {
        wizardRuns = saveRuns = 0;
        Key(r.key, r.mods);
        EXPECT_EQ(wizardRuns, r.wizard) << r.name;
        EXPECT_EQ(saveRuns, r.saves) << r.name;
    }
}

TEST_F(MainWindowTest, CaptionClickRunsItsCommand)
{
    Build();
    auto* caption = w->findChild<QLabel*>(QStringLiteral("Barcode_LBL"));
    ASSERT_NE(caption, nullptr);
    // A press and a release at the label's centre, given in global coordinates, run the Barcode
    // command and add one element.
    const QPoint p = caption->mapToGlobal(caption->rect().center());
    Mouse(caption, QEvent::MouseButtonPress, p);
    Mouse(caption, QEvent::MouseButtonRelease, p);
    EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 1);
    // A disabled command's caption does nothing.
    auto* print = w->findChild<QLabel*>(QStringLiteral("Delete_LBL"));
    w->SelectElement(nullptr);
    // With no selection the Delete command is disabled, so a release on its caption must leave the
    // single element in place.
    Mouse(print, QEvent::MouseButtonRelease, print->mapToGlobal(QPoint(2, 2)));
    EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 1);
}

TEST_F(MainWindowTest, EscapedErrorsAreLoggedShownAndTheProgramGoesOn)
{
    Build();
    // DeliverGuarded catches the escaping exception, shows one error message whose details are the
    // exception text, and returns false.
    const bool result =
        DeliverGuarded(w.get(), []() -> bool { throw std::runtime_error("disk on fire"); });
    EXPECT_FALSE(result);
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& m = messages.tasks()[0];
    EXPECT_EQ(m.instruction, QStringLiteral("هشدار"));
    EXPECT_EQ(m.content, QStringLiteral("خطای مدیریت نشده در برنامه رخ داده است، لطفا در اولین "
                                        "فرصت مورد را به واحد پشتیبانی اطلاع دهید."));
    EXPECT_EQ(m.details, QStringLiteral("disk on fire"));
    EXPECT_EQ(m.kind, MessageKind::Error);
    // Handled events pass their result through.
    EXPECT_TRUE(DeliverGuarded(w.get(), [] { return true; }));
    // The window still works afterwards: the Text command adds the surface's only element.
    w->Text_BTNClick();
    EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 1);
}

TEST(Splash, OwnPictureIs32BitWithAlphaAndOthersAreRefused)
{
    // The built-in picture loads as 629 × 418 at 32 bits, with a transparent corner and an opaque
    // centre.
    const QImage picture = TSplash_FRM::LoadPicture(QStringLiteral(":/Splash"));
    EXPECT_EQ(picture.size(), QSize(629, 418));
    EXPECT_EQ(picture.depth(), 32);
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the corners are see-through";
    EXPECT_EQ(qAlpha(picture.pixel(314, 209)), 255);

    QTemporaryDir dir;
    // A 24-bit BMP must be refused with a runtime_error carrying this exact text. If LoadPicture
    // returns instead, ADD_FAILURE marks the test as failed.
    QImage rgb(8, 8, QImage::Format_RGB888);
    rgb.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("flat.bmp"));
    ASSERT_TRUE(rgb.save(path));
    try {
        TSplash_FRM::LoadPicture(path);
        ADD_FAILURE() << "a 24-bit picture was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Wrong bitmap format - must be 32 bits/pixel");
    }
}

TEST(Association, ReadAndRepairTheDocumentType)
{
    const QString program = QStringLiteral("/opt/vantu/vantu-barcode");
    const struct {
        const char* name;
        QString registeredCommand; // empty: nothing registered
        QString readPath;
        bool rewritten;
    } rows[] = {
        {"nothing registered", QString(), QString(), false},
        {"another program, quoted", "\"/usr/bin/other\" \"%1\"", "/usr/bin/other", true},
        {"unquoted command", "/usr/bin/other %1", "/usr/bin/other %1", true},
        {"open quote only", "\"/usr/bin/other", QString(), false},
        {"ourselves, quoted", "\"/opt/vantu/vantu-barcode\" \"%1\"", program, false},
        // As written by the registration itself: the command part never equals the bare path.
        {"ourselves, as registered", "/opt/vantu/vantu-barcode \"%1\"",
         "/opt/vantu/vantu-barcode \"%1\"", true},
    };
    // Each row gets a fresh in-memory registry and a ClassesRoot association layer, both
    // uninstalled when the row's scope ends.
    for (const auto& r : rows) {
        auto owned = std::make_unique<MemoryRegistry>();
        MemoryRegistry* reg = owned.get();
        ScopedRegistry guard(std::move(owned));
        ScopedAssociations windows(std::make_unique<ClassesRootAssociations>());
        // A registration points .vlb at class vlbfile, whose open command is the row's string.
        if (!r.registeredCommand.isEmpty()) {
            reg->OpenKey(RegistryRoot::ClassesRoot, ".vlb", RegistryAccess::ReadWrite, true)
                ->WriteString(QString(), "vlbfile");
            reg->OpenKey(RegistryRoot::ClassesRoot, "vlbfile\\shell\\open\\command",
                         RegistryAccess::ReadWrite, true)
                ->WriteString(QString(), r.registeredCommand);
        }
        // A quoted first token is read as its contents, an unquoted command is returned whole, and
        // an opening quote with no closing quote gives an empty path.
        EXPECT_EQ(AssociatedProgramPath(".vlb"), r.readPath) << r.name;
        ScriptedMessagePresenter silent;
        // The registration is rewritten only when the path read is neither empty nor the program's
        // path. A missing registration and an unreadable command are left alone.
        CheckDocumentAssociation(program, silent);
        EXPECT_TRUE(silent.tasks().empty()) << "Windows repairs without asking";
        // The class written is the extension followed by "file".
        const auto command = reg->Value(RegistryRoot::ClassesRoot,
                                        r.rewritten ? ".vlbfile\\shell\\open\\command"
                                                    : "vlbfile\\shell\\open\\command",
                                        QString());
        // A rewrite points .vlb at class .vlbfile, with the command program + " \"%1\"" and the
        // icon program + ",0".
        if (r.rewritten) {
            ASSERT_TRUE(command.has_value()) << r.name;
            ASSERT_TRUE(reg->Value(RegistryRoot::ClassesRoot, ".vlbfile\\DefaultIcon", QString()))
                << r.name;
            EXPECT_EQ(command->toString(), program + " \"%1\"") << r.name;
            EXPECT_EQ(reg->Value(RegistryRoot::ClassesRoot, ".vlbfile\\DefaultIcon", QString())
                          ->toString(),
                      program + ",0")
                << r.name;
            EXPECT_EQ(reg->Value(RegistryRoot::ClassesRoot, ".vlb", QString())->toString(),
                      ".vlbfile")
                << r.name;
            // Read back, the registration names the program with its argument part.
            EXPECT_EQ(AssociatedProgramPath(".vlb"), program + " \"%1\"") << r.name;
        } else if (r.registeredCommand.isEmpty()) {
            // With nothing registered, not even a .vlb key is created.
            EXPECT_FALSE(reg->KeyExists(RegistryRoot::ClassesRoot, ".vlb")) << r.name;
        } else {
            // Otherwise the original command is left exactly as it was.
            EXPECT_EQ(command->toString(), r.registeredCommand) << r.name;
        }
    }
}

TEST(PumpMessages, DispatchesWhileWaitingAndEndsOnQuit)
{
    int ran = 0;
    // A zero-delay timer that fires during a 20 ms pump shows that the pump dispatches events
    // while it waits.
    QTimer::singleShot(0, [&] { ++ran; });
    PumpMessagesFor(20);
    EXPECT_EQ(ran, 1);
    // A quit request from the window system, as it arrives while no event loop runs yet.
    QTimer::singleShot(0, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    // A clock that stands still: only the quit request can end the pause (and, should it not,
    // the clock moves on after a thousand reads so that the test fails instead of hanging).
    int reads = 0;
    // The injected clock stands in for real time, so the pause ends either on the Quit event or on
    // the thousandth read.
    PumpMessagesFor(5000, [&reads] { return ++reads < 1000 ? qint64(0) : qint64(5000); });
    // Fewer than a thousand reads means the Quit event, not the clock, ended the pause.
    EXPECT_LT(reads, 1000);
    // The request was handed on. Take it back unread: delivered without an event loop it
    // would make every later modal dialog of this test program return at once.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
}

// The whole sequence once: language check, window, splash, association, pause, event loop
// with the first show and activation, closing.
TEST(StartUp, SequenceRunsToTheEventLoopAndEndsWithTheWindow)
{
    // A Persian system: the language check has nothing to ask.
    ScopedLanguageSystem persian(QStringLiteral("Persian"));
    ScriptedMessagePresenter messages;
    wizard::ScriptedWizardPresenter wizards;
    Services services = QtServices();
    services.messages = &messages;
    services.wizard = &wizards;
    services.timings = StartUpTimings{30, 10, 0};
    services.scale = document::DocumentScale{4.0, 4.0};
    auto owned = std::make_unique<MemoryRegistry>();
    MemoryRegistry* reg = owned.get();
    ScopedRegistry registryGuard(std::move(owned));
    ScopedAssociations windows(std::make_unique<ClassesRootAssociations>());
    reg->OpenKey(RegistryRoot::ClassesRoot, ".vlb", RegistryAccess::ReadWrite, true)
        ->WriteString(QString(), "vlbfile");
    // The association points at another location, so the start-up is expected to rewrite it to
    // this test program's own path.
    reg->OpenKey(RegistryRoot::ClassesRoot, "vlbfile\\shell\\open\\command",
                 RegistryAccess::ReadWrite, true)
        ->WriteString(QString(), "\"/old/place/vantu-barcode\" \"%1\"");

    int wizardRuns = 0;
    bool splashSeen = false;
    bool shownWithDocument = false;
    // Polls every 5 ms for a visible splash window, because the splash is shown and hidden inside
    // RunStartUp, out of reach of any later check.
    QTimer splashWatch;
    QObject::connect(&splashWatch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            splashSeen = splashSeen || (qobject_cast<TSplash_FRM*>(top) && top->isVisible());
    });
    splashWatch.start(5);
    // The callback receives the built window before the event loop starts. The wizard hook records
    // whether the first activation found the window visible with an active set, then closes it on
    // the next turn of the loop, which ends RunStartUp.
    const int code = RunStartUp(*qApp, {}, services, [&](TBarcode_FRM& window) {
        window.OnWizard = [&] {
            ++wizardRuns;
            shownWithDocument = window.isVisible() && window.ActiveSet() != nullptr;
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        };
        // Should the activation never come, the test still ends.
        QTimer::singleShot(10000, &window, [&window] { window.close(); });
    });
    // RunStartUp returns 0 once the window has closed.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(splashSeen);
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_TRUE(shownWithDocument);
    EXPECT_TRUE(messages.tasks().empty());
    // The rewritten command uses the running test executable's path, with native separators,
    // followed by the quoted argument.
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    EXPECT_EQ(reg->Value(RegistryRoot::ClassesRoot, ".vlbfile\\shell\\open\\command", QString())
                  .value_or(QString())
                  .toString(),
              program + " \"%1\"");
}

} // namespace
} // namespace vantu::app::testing
