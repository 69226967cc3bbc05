/*
 * Tests the start-up language check and the settings file it writes. Each LanguageCheck test runs
 * with three doubles: a fake language platform and private program folder from
 * ScopedLanguageSystem, a scripted message presenter that records each task message and replays
 * queued answers, and an in-memory registry installed in SetUp. Check runs RunLanguageCheck
 * against these. The tests then read back the recorded messages, the fake's restart counters,
 * registry values and the config/Lang entry of the configuration file. The last test drives
 * TSmartINI directly, including its move to a fallback folder.
 */
#include "app/INI_Utility.h"
#include "app/Language_UNT.h"
#include "app/Message_UNT.h"
#include "app/Registry.h"
#include "app/StartUp.h"
#include "language_fixture.h"
#include "support/doubles/ScriptedMessages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vantu::app::testing {
namespace {

// Path of the account-control policy values: WindowsLikeRegistry sets all five to 0, and
// AccountControlThatWouldBlockTheSettingsIsReported rewrites them to make IsUacPromptActive report
// an active prompt.
const QString kPolicies =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");

// A machine whose registry holds the keys the set-up opens without creating them.
std::unique_ptr<MemoryRegistry> WindowsLikeRegistry(const QString& nation = QStringLiteral("244"))
{
    auto reg = std::make_unique<MemoryRegistry>();
    // The four keys are created empty because the set-up only opens them; without them it fails,
    // as MissingKeysEndTheSetUpAndLeaveLangUnwritten shows.
    for (const char* path : {"Control Panel\\International", "Keyboard Layout\\Preload",
                             "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage",
                             "SYSTEM\\CurrentControlSet\\Control\\Nls\\Language"}) {
        // Paths starting with SYSTEM go under LocalMachine and the rest under CurrentUser, so
        // "Keyboard Layout\Preload" lands in CurrentUser and "SYSTEM\...\Nls\CodePage" in
        // LocalMachine.
        const RegistryRoot root = QString::fromLatin1(path).startsWith("SYSTEM")
                                      ? RegistryRoot::LocalMachine
                                      : RegistryRoot::CurrentUser;
        reg->CreateKey(root, QString::fromLatin1(path));
    }
    // The trailing true lets OpenKey create the Geo key. Nation is seeded with the caller's value,
    // "244" by default, so the Yes test can see it replaced by "116".
    reg->OpenKey(RegistryRoot::CurrentUser, "Control Panel\\International\\Geo",
                 RegistryAccess::ReadWrite, true)
        ->WriteString("Nation", nation);
    auto policies =
        reg->OpenKey(RegistryRoot::LocalMachine, kPolicies, RegistryAccess::ReadWrite, true);
    // With every policy value at 0 the Yes test gets through account control to the registry
    // writes.
    for (const char* name : {"ConsentPromptBehaviorAdmin", "ConsentPromptBehaviorUser",
                             "EnableInstallerDetection", "EnableLUA", "PromptOnSecureDesktop"})
        policies->WriteInteger(QString::fromLatin1(name), 0);
    return reg;
}

// Reads config/Lang straight from the configuration file in the test's folder, with no fallback
// folder. "<missing>" marks an absent entry, kept apart from the "0" and "1" a boolean write
// leaves.
QString Lang(const ScopedLanguageSystem& system)
{
    return TSmartINI(QString::fromLatin1(kConfigurationFile), system.folder(), {})
        .ReadString("config", "Lang", "<missing>");
}

// Every test starts with an English system at Windows major version 10, an empty message script
// and the Windows-like registry.
struct LanguageCheck : ::testing::Test {
    ScriptedMessagePresenter messages;
    // Built before SetUp runs, so the fake platform and the private program folder are already
    // installed when the registry is set up.
    ScopedLanguageSystem system;
    // Non-owning view of the registry that registryGuard owns; it becomes stale once registryGuard
    // is reset.
    MemoryRegistry* reg = nullptr;
    // Held by pointer so a test can uninstall it and install another registry, as
    // MissingKeysEndTheSetUpAndLeaveLangUnwritten does.
    std::unique_ptr<ScopedRegistry> registryGuard;

    void SetUp() override
    {
        auto owned = WindowsLikeRegistry();
        // The raw pointer is taken before ownership moves into the guard, because afterwards
        // `owned` is empty.
        reg = owned.get();
        registryGuard = std::make_unique<ScopedRegistry>(std::move(owned));
    }
    // The check as the start-up runs it, with a short pause before the restart question.
    bool Check() { return RunLanguageCheck(messages, 1); }
};

TEST(LanguageName, PersianNames)
{
    // The table pins the name rules: case is ignored ("PERSIAN"), a parenthesised suffix is
    // accepted after Persian but not after Farsi, and "fas", "Arabic" and the empty name are not
    // Persian.
    const struct {
        const char* name;
        bool persian;
    } rows[] = {{"Persian", true},
                {"PERSIAN", true},
                {"Persian (Iran)", true},
                {"farsi", true},
                {"Farsi", true},
                {"fa", true},
                {"PR", true},
                {"Farsi (Iran)", false},
                {"English", false},
                {"fas", false},
                {"", false},
                {"Arabic", false}};
    for (const auto& row : rows)
        EXPECT_EQ(IsPersianLanguageName(QString::fromUtf8(row.name)), row.persian) << row.name;
}

// A Lang entry that is already true ends the check before any question, and the entry is left at
// "1".
TEST_F(LanguageCheck, ConfiguredLangSkipsTheQuestion)
{
    TSmartINI(QString::fromLatin1(kConfigurationFile), system.folder(), {})
        .WriteBool("config", "Lang", true);
    EXPECT_TRUE(Check());
    EXPECT_TRUE(messages.tasks().empty());
    EXPECT_EQ(Lang(system), "1");
}

// A Persian-named system needs nothing: no question is shown and the configuration file is not
// even created.
TEST_F(LanguageCheck, PersianSystemIsNeverAskedAndNothingIsWritten)
{
    system.platform().language = QStringLiteral("Persian");
    EXPECT_TRUE(Check());
    EXPECT_TRUE(messages.tasks().empty());
    EXPECT_FALSE(QFile::exists(QDir(system.folder()).filePath(kConfigurationFile)));
}

TEST_F(LanguageCheck, NoWithoutTheBoxAsksAgainNextStart)
{
    // Two answers are queued in order: the first start gets No with the box unticked, the second
    // gets No with the box ticked.
    messages.AnswerWith(ModalResult::No, false);
    messages.AnswerWith(ModalResult::No, true);
    EXPECT_TRUE(Check());
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& asked = messages.tasks()[0];
    EXPECT_EQ(asked.instruction, "نصب زبان فارسی");
    EXPECT_EQ(asked.content, "آیا مایل به نصب زبان فارسی هستید؟");
    EXPECT_EQ(asked.details, "بعد از نصب سیستم شما نیاز به Restart دارد.");
    EXPECT_EQ(asked.buttonSet, ButtonSet::NoYes);
    EXPECT_EQ(asked.kind, MessageKind::Question);
    EXPECT_EQ(asked.checkBoxText, "اين سوال دوباره پرسيده نشود");
    // A No with the box unticked stores Lang as "0", which the next Check still treats as
    // unsettled.
    EXPECT_EQ(Lang(system), "0");

    // Next start: asked again; ticking the box ends the question for good.
    EXPECT_TRUE(Check());
    EXPECT_EQ(messages.tasks().size(), 2u);
    // With the box ticked Lang becomes "1", so the third Check asks nothing and the count stays at
    // two.
    EXPECT_EQ(Lang(system), "1");
    EXPECT_TRUE(Check());
    EXPECT_EQ(messages.tasks().size(), 2u);
    // Neither No writes any of the Persian settings.
    EXPECT_FALSE(reg->Value(RegistryRoot::CurrentUser, "Control Panel\\International", "Locale"));
}

TEST_F(LanguageCheck, OtherSystemsNeedNoSetUpAndAreNotAsked)
{
    // A major version of 0 is treated as needing no set-up: no message is shown and no file is
    // written.
    system.platform().windowsMajor = 0;
    EXPECT_TRUE(Check());
    EXPECT_TRUE(messages.tasks().empty());
    EXPECT_FALSE(QFile::exists(QDir(system.folder()).filePath(kConfigurationFile)));
}

TEST_F(LanguageCheck, OldWindowsIsOnlyTold)
{
    // At major version 5 the user only gets an error notice with an Ok button. Answered with the
    // box ticked, it leaves Lang at "1" and writes no setting.
    system.platform().windowsMajor = 5;
    messages.AnswerWith(ModalResult::Ok, true);
    EXPECT_TRUE(Check());
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].content,
              "ممکن است زبان فارسی بر روی سیستم شما به صورت صحیح نصب نشده باشد");
    EXPECT_EQ(messages.tasks()[0].buttonSet, ButtonSet::Ok);
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Error);
    EXPECT_EQ(Lang(system), "1");
    EXPECT_FALSE(reg->Value(RegistryRoot::CurrentUser, "Control Panel\\International", "Locale"));
}

TEST_F(LanguageCheck, YesWritesThePersianSettingsAndOffersARestart)
{
    // The fake accepts the restart, so the restart counter shows whether the computer would
    // actually be restarted.
    system.platform().restartAnswer = true;
    messages.AnswerWith(ModalResult::Yes, false);
    EXPECT_TRUE(Check());
    const struct {
        RegistryRoot root;
        const char* key;
        const char* name;
        const char* value;
    } rows[] = {
        {RegistryRoot::CurrentUser, "Control Panel\\International", "iCalendarType", "12"},
        {RegistryRoot::CurrentUser, "Control Panel\\International", "Locale", "00000429"},
        {RegistryRoot::CurrentUser, "Control Panel\\International", "LocaleName", "fa-IR"},
        {RegistryRoot::CurrentUser, "Control Panel\\International", "s1159", "ق.ظ"},
        {RegistryRoot::CurrentUser, "Control Panel\\International", "sNativeDigits", "۰۱۲۳۴۵۶۷۸۹"},
        {RegistryRoot::CurrentUser, "Control Panel\\International", "sYearMonth", "MMMM, yyyy"},
        {RegistryRoot::CurrentUser, "Keyboard Layout\\Preload", "2", "00000429"},
        {RegistryRoot::CurrentUser, "Keyboard Layout\\Toggle", "Layout Hotkey", "2"},
        {RegistryRoot::CurrentUser, "Control Panel\\International\\Geo", "Nation", "116"},
        {RegistryRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", "ACP",
         "1256"},
        {RegistryRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", "OEMCP",
         "720"},
        {RegistryRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Nls\\Language", "Default",
         "0429"},
    };
    // A value that is absent becomes an empty QVariant and so fails the string comparison. The key
    // and name are streamed to show which row failed.
    for (const auto& row : rows)
        EXPECT_EQ(reg->Value(row.root, row.key, row.name).value_or(QVariant()).toString(),
                  QString::fromUtf8(row.value))
            << row.key << " " << row.name;
    // The language is a value named "Default"; the key's unnamed value stays untouched.
    EXPECT_FALSE(reg->Value(RegistryRoot::LocalMachine,
                            "SYSTEM\\CurrentControlSet\\Control\\Nls\\Language", QString()));
    // The restart is asked once and, being accepted, performed once. Lang stays at "0", as after a
    // No with the box unticked.
    EXPECT_EQ(system.platform().restartQuestions, 1);
    EXPECT_EQ(system.platform().restarts, 1);
    EXPECT_EQ(Lang(system), "0");
}

TEST_F(LanguageCheck, AccountControlThatWouldBlockTheSettingsIsReported)
{
    // Each row gives the five policy values in the order of `names`. Each of the three
    // combinations must count as an active prompt.
    const int blocking[][5] = {{5, 3, 1, 1, 1}, {2, 3, 1, 1, 1}, {5, 3, 1, 1, 0}};
    const char* names[] = {"ConsentPromptBehaviorAdmin", "ConsentPromptBehaviorUser",
                           "EnableInstallerDetection", "EnableLUA", "PromptOnSecureDesktop"};
    for (const auto& values : blocking) {
        auto policies =
            reg->OpenKey(RegistryRoot::LocalMachine, kPolicies, RegistryAccess::ReadWrite);
        for (int i = 0; i < 5; ++i)
            policies->WriteInteger(QString::fromLatin1(names[i]), values[i]);
        EXPECT_TRUE(IsUacPromptActive());
    }
    // Clears what the loop above recorded and queues Yes for the language question.
    messages.Clear();
    messages.AnswerWith(ModalResult::Yes, false);
    Check();
    // Two messages are expected: the language question, then the failure notice with its advice to
    // run the program as administrator.
    ASSERT_EQ(messages.tasks().size(), 2u);
    EXPECT_EQ(messages.tasks()[1].instruction, "اجرای ناموفق");
    EXPECT_EQ(messages.tasks()[1].details,
              "روی برنامه راست کلیک کرده و گزینه run as administrator را کلیک کنید");
    EXPECT_FALSE(reg->Value(RegistryRoot::CurrentUser, "Control Panel\\International", "Locale"));
    // Neither the settings are written nor a restart offered when account control would block
    // them.
    EXPECT_EQ(system.platform().restartQuestions, 0);

    auto policies = reg->OpenKey(RegistryRoot::LocalMachine, kPolicies, RegistryAccess::ReadWrite);
    // The policies still hold the last row's values {5, 3, 1, 1, 0}; switching EnableLUA to 0
    // alone clears the prompt.
    policies->WriteInteger("EnableLUA", 0);
    EXPECT_FALSE(IsUacPromptActive());
}

TEST_F(LanguageCheck, MissingKeysEndTheSetUpAndLeaveLangUnwritten)
{
    // The set-up opens "Control Panel\International" without creating it.
    registryGuard.reset();
    // An empty registry replaces the Windows-like one. Only the policies key is created, with
    // EnableLUA 0, so the check passes account control and then meets the missing keys.
    registryGuard = std::make_unique<ScopedRegistry>(std::make_unique<MemoryRegistry>());
    auto policies = CurrentRegistry().OpenKey(RegistryRoot::LocalMachine, kPolicies,
                                              RegistryAccess::ReadWrite, true);
    policies->WriteInteger("EnableLUA", 0);
    messages.AnswerWith(ModalResult::Yes, true);
    // The failure escapes RunLanguageCheck as an exception, and Lang is never written, so it reads
    // back as "<missing>".
    EXPECT_THROW(Check(), std::exception);
    EXPECT_EQ(Lang(system), "<missing>");
}

TEST(SettingsFile, LivesInTheProgramFolderOrElsewhereWhenThatCannotBeWritten)
{
    QTemporaryDir program, fallback;
    // The third argument is the fallback folder, used only when the program folder cannot be
    // written.
    TSmartINI here(QStringLiteral("Configuration.ini"), program.path(), fallback.path());
    // With a writable program folder the file sits directly in it.
    EXPECT_EQ(QFileInfo(here.Path()).absolutePath(), QFileInfo(program.path()).absoluteFilePath());
    EXPECT_TRUE(here.WriteBool("config", "Lang", true));
    EXPECT_TRUE(here.ReadBool("config", "Lang", false));
    // A bool written as true reads back as integer 1, not the default 7.
    EXPECT_EQ(here.ReadInteger("config", "Lang", 7), 1);
    EXPECT_TRUE(here.WriteString("config", "Other", "x"));
    EXPECT_TRUE(here.DeleteKey("config", "Other"));
    // After DeleteKey the entry is gone, so the read returns its default.
    EXPECT_EQ(here.ReadString("config", "Other", "gone"), "gone");

    const QString missingProgramFolder = program.filePath("not-there");
    // A program folder that does not exist cannot be written, so the file is placed under the
    // fallback folder.
    TSmartINI elsewhere(QStringLiteral("Configuration.ini"), missingProgramFolder, fallback.path());
    EXPECT_TRUE(elsewhere.Path().startsWith(fallback.path()));
    EXPECT_TRUE(elsewhere.WriteInteger("config", "Lang", 0));
    // A value written as integer 0 reads back as bool false, overriding the default true.
    EXPECT_FALSE(elsewhere.ReadBool("config", "Lang", true));
}

} // namespace
} // namespace vantu::app::testing
