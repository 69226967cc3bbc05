/*
 * Checks a registry abstraction that runs off Windows, file-association handling through xdg-mime,
 * and the process-wide current registry. One parameterized suite runs the same key and value tests
 * against a memory backend and an ini-file backend, each built fresh in a temporary folder. Keys
 * are addressed by a root plus a backslash path and opened read-only or read-write, optionally
 * creating them. FakeXdgMime answers from a Script and logs every command line into a vector the
 * test owns, which is how the tests see what XdgAssociations and CheckDocumentAssociation actually
 * ran. ScopedRegistry and ScopedAssociations replace the process-wide instances for one scope, so
 * the start-up check runs against a memory registry.
 */
#include "app/Registry.h"
#include "app/StartUp.h"
#include "messages_printers.h"
#include "support/doubles/ScriptedMessages.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace vantu::app {
namespace {

using Root = RegistryRoot;
using Access = RegistryAccess;

// Each backend that stands in for the registry off Windows must behave alike.
struct Backend {
    // Shown in failure output through PrintTo and mapped to the suite's test names by the
    // generator at the end.
    const char* name;
    // Receives the fixture's temporary folder; the memory backend ignores it, and the ini backend
    // puts its file inside it.
    std::function<std::unique_ptr<Registry>(const QString& folder)> make;
};

// gtest calls this to print a parameter, so a failure names the backend instead of dumping the
// struct's bytes.
void PrintTo(const Backend& backend, std::ostream* out)
{
    *out << backend.name;
}

// Each test gets its own temporary folder and a new registry, so no key carries over between tests
// or between backends.
class RegistryTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // An assertion in SetUp ends the test before the body can use a registry built on a folder
        // that was never made.
        ASSERT_TRUE(dir.isValid());
        registry = GetParam().make(dir.path());
    }
    QTemporaryDir dir;
    std::unique_ptr<Registry> registry;
};

// Without the create flag, both access modes return null for a missing key, and neither call
// creates it as a side effect, as the second KeyExists check shows.
TEST_P(RegistryTest, MissingKeysDoNotOpenWithoutCreate)
{
    EXPECT_FALSE(registry->KeyExists(Root::ClassesRoot, QStringLiteral(".vlb")));
    EXPECT_EQ(registry->OpenKey(Root::ClassesRoot, QStringLiteral(".vlb"), Access::ReadOnly),
              nullptr);
    EXPECT_EQ(registry->OpenKey(Root::ClassesRoot, QStringLiteral(".vlb"), Access::ReadWrite),
              nullptr);
    EXPECT_FALSE(registry->KeyExists(Root::ClassesRoot, QStringLiteral(".vlb")));
}

// Creating a deep path creates every parent. Lookups ignore case and also accept forward slashes.
// Each root is its own namespace, and a sibling that was never created does not exist.
TEST_P(RegistryTest, CreatedKeysExistWithTheirParentsAndAcrossRoots)
{
    ASSERT_TRUE(
        registry->CreateKey(Root::ClassesRoot, QStringLiteral(".vlbfile\\shell\\open\\command")));
    for (const char* path : {".vlbfile", ".vlbfile\\shell", ".vlbfile\\shell\\open",
                             ".VLBFILE\\Shell\\Open\\Command", ".vlbfile/shell/open/command"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(registry->KeyExists(Root::ClassesRoot, QString::fromLatin1(path)));
    }
    EXPECT_FALSE(registry->KeyExists(Root::CurrentUser, QStringLiteral(".vlbfile")));
    EXPECT_FALSE(registry->KeyExists(Root::ClassesRoot, QStringLiteral(".vlbfile\\DefaultIcon")));
    // An empty key opens.
    EXPECT_NE(registry->OpenKey(Root::ClassesRoot, QStringLiteral(".vlbfile"), Access::ReadOnly),
              nullptr);
}

TEST_P(RegistryTest, StringAndIntegerValues)
{
    // The fourth argument true creates the key if it is missing.
    auto key = registry->OpenKey(Root::CurrentUser, QStringLiteral("Control Panel\\International"),
                                 Access::ReadWrite, true);
    ASSERT_NE(key, nullptr);
    // An empty name addresses the key's unnamed value.
    EXPECT_TRUE(key->WriteString(QString(), QStringLiteral("default text")));
    EXPECT_TRUE(key->WriteString(QStringLiteral("s1159"), QStringLiteral("ق.ظ")));
    EXPECT_TRUE(key->WriteString(QStringLiteral("sNativeDigits"), QStringLiteral("۰۱۲۳۴۵۶۷۸۹")));
    EXPECT_TRUE(key->WriteString(QStringLiteral("sGrouping"), QStringLiteral("3;0")));
    EXPECT_TRUE(key->WriteInteger(QStringLiteral("EnableLUA"), 1));
    EXPECT_TRUE(key->WriteInteger(QStringLiteral("Negative"), -5));

    // Reopened with a lowercased path and, below, with differently cased value names, so paths and
    // value names must both match regardless of case.
    auto read = registry->OpenKey(Root::CurrentUser, QStringLiteral("control panel\\international"),
                                  Access::ReadOnly);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ReadString(QString()), QStringLiteral("default text"));
    EXPECT_EQ(read->ReadString(QStringLiteral("S1159")), QStringLiteral("ق.ظ"));
    EXPECT_EQ(read->ReadString(QStringLiteral("sNativeDigits")), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"));
    EXPECT_EQ(read->ReadString(QStringLiteral("sGrouping")), QStringLiteral("3;0"));
    EXPECT_EQ(read->ReadInteger(QStringLiteral("EnableLUA")), 1);
    EXPECT_EQ(read->ReadInteger(QStringLiteral("Negative")), -5);
    EXPECT_TRUE(read->ValueExists(QStringLiteral("enablelua")));
    EXPECT_FALSE(read->ValueExists(QStringLiteral("Missing")));
    // A missing value reads as nullopt for both types, not as an empty string or zero.
    EXPECT_EQ(read->ReadString(QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(read->ReadInteger(QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(read->ReadInteger(QStringLiteral("s1159")), std::nullopt); // not a number
}

// A value named "Default" (the language set-up writes one) is not the key's unnamed value.
TEST_P(RegistryTest, ValueNamedDefaultIsNotTheUnnamedValue)
{
    const QString path = QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\Nls\\Language");
    auto key = registry->OpenKey(Root::LocalMachine, path, Access::ReadWrite, true);
    ASSERT_NE(key, nullptr);
    // Both write orders are run, so neither the named nor the unnamed value may overwrite the
    // other, whichever is written first.
    const struct {
        const char* order;
        QString first;
        QString second;
    } rows[] = {
        {"named first", QStringLiteral("Default"), QString()},
        {"unnamed first", QString(), QStringLiteral("Default")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.order);
        ASSERT_TRUE(key->WriteString(r.first, QStringLiteral("first")));
        ASSERT_TRUE(key->WriteString(r.second, QStringLiteral("second")));
        // Each row reads through a freshly opened key, so the check covers what was stored and not
        // what the writing handle holds.
        auto read = registry->OpenKey(Root::LocalMachine, path, Access::ReadOnly);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->ReadString(r.first), QStringLiteral("first"));
        EXPECT_EQ(read->ReadString(r.second), QStringLiteral("second"));
    }
}

// The key exists and opens read-only; both writes must then return false and leave no value
// behind.
TEST_P(RegistryTest, ReadOnlyKeysRefuseWrites)
{
    ASSERT_TRUE(registry->CreateKey(Root::LocalMachine, QStringLiteral("SYSTEM\\Nls\\CodePage")));
    auto key = registry->OpenKey(Root::LocalMachine, QStringLiteral("SYSTEM\\Nls\\CodePage"),
                                 Access::ReadOnly);
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->WriteString(QStringLiteral("ACP"), QStringLiteral("1256")));
    EXPECT_FALSE(key->WriteInteger(QStringLiteral("ACP"), 1256));
    EXPECT_FALSE(key->ValueExists(QStringLiteral("ACP")));
}

// The suite runs once per backend. gtest test names may hold only letters, digits and underscores,
// so "ini file" is renamed.
INSTANTIATE_TEST_SUITE_P(Backends, RegistryTest,
                         ::testing::Values(Backend{"memory",
                                                   [](const QString&) {
                                                       return std::make_unique<MemoryRegistry>();
                                                   }},
                                           Backend{"ini file",
                                                   [](const QString& folder) {
                                                       return std::make_unique<SettingsRegistry>(
                                                           folder + QStringLiteral("/r.ini"));
                                                   }}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param.name) == "memory" ? "Memory" : "IniFile";
                         });

// The inner scope destroys the writing registry and its key first; a second SettingsRegistry on
// the same file must then read the value back.
TEST(IniRegistryTest, ValuesOutliveTheObjectThatWroteThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("registry.ini"));
    {
        SettingsRegistry registry(file);
        auto key =
            registry.OpenKey(Root::ClassesRoot, QStringLiteral(".vlb"), Access::ReadWrite, true);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->WriteString(QString(), QStringLiteral(".vlbfile")));
    }
    SettingsRegistry again(file);
    auto key = again.OpenKey(Root::ClassesRoot, QStringLiteral(".vlb"), Access::ReadOnly);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ReadString(QString()), QStringLiteral(".vlbfile"));
}

// SetWriteProtected belongs to the memory backend only. A read-write open still succeeds, but the
// write fails, and Value confirms that nothing was stored.
TEST(MemoryRegistryTest, ProtectedKeysRefuseWritesEvenWhenOpenedForWriting)
{
    MemoryRegistry registry;
    registry.SetWriteProtected(Root::LocalMachine, QStringLiteral("SYSTEM\\Nls\\Language"));
    auto key = registry.OpenKey(Root::LocalMachine, QStringLiteral("SYSTEM\\Nls\\Language"),
                                Access::ReadWrite);
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->WriteString(QStringLiteral("Default"), QStringLiteral("0429")));
    EXPECT_EQ(registry.Value(Root::LocalMachine, QStringLiteral("SYSTEM\\Nls\\Language"),
                             QStringLiteral("Default")),
              std::nullopt);
}

// xdg-mime as a script: its answer to the query, whether it is there at all, and every call.
class FakeXdgMime final : public XdgMime {
public:
    // The defaults describe a working xdg-mime with an empty query answer. The rows below fill the
    // fields in order: installed, entryInstalled, queryAnswer, setSucceeds, queryFails.
    struct Script {
        bool installed = true;
        bool entryInstalled = true;
        QString queryAnswer;
        bool setSucceeds = true;
        bool queryFails = false;
    };
    // The calls vector is not owned and must outlive the fake.
    FakeXdgMime(Script script, std::vector<QStringList>* calls) : script_(script), calls_(calls) {}
    bool Installed() const override { return script_.installed; }
    bool DesktopEntryInstalled(const QString& entry) const override
    {
        // Only this one desktop entry counts as installed.
        return script_.entryInstalled && entry == QStringLiteral("vantu-barcode.desktop");
    }
    // Every call is logged, even when xdg-mime is marked absent. A query returns the scripted
    // answer; any other command returns an empty string on success.
    std::optional<QString> Run(const QStringList& arguments) override
    {
        calls_->push_back(arguments);
        if (!script_.installed)
            return std::nullopt;
        if (arguments.value(0) == QStringLiteral("query"))
            return script_.queryFails ? std::nullopt : std::optional<QString>(script_.queryAnswer);
        return script_.setSucceeds ? std::optional<QString>(QString()) : std::nullopt;
    }

private:
    Script script_;
    std::vector<QStringList>* calls_;
};

// An absent xdg-mime or a missing desktop entry gives Skip with no calls, so both are checked
// before anything runs. Any non-empty query answer gives Keep, even when it names this program.
// Only an empty answer leads to the set command, and a failed set still counts as Register.
TEST(XdgAssociationsTest, RegistersOnlyWhereNoHandlerExists)
{
    const QStringList query = {"query", "default", "application/x-vantu-label"};
    const QStringList set = {"default", "vantu-barcode.desktop", "application/x-vantu-label"};
    const struct {
        const char* name;
        FakeXdgMime::Script script;
        AssociationDecision decision;
        std::vector<QStringList> calls;
    } rows[] = {
        {"xdg-utils absent", {false, true, QString()}, AssociationDecision::Skip, {}},
        {"desktop entry not installed", {true, false, QString()}, AssociationDecision::Skip, {}},
        {"query fails", {true, true, QString(), true, true}, AssociationDecision::Skip, {query}},
        {"another program chosen",
         {true, true, QString("other-labels.desktop")},
         AssociationDecision::Keep,
         {query}},
        {"this program already",
         {true, true, QString("vantu-barcode.desktop")},
         AssociationDecision::Keep,
         {query}},
        {"no default handler",
         {true, true, QString()},
         AssociationDecision::Register,
         {query, set}},
        {"no default handler, setting fails",
         {true, true, QString(), false},
         AssociationDecision::Register,
         {query, set}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<QStringList> calls;
        XdgAssociations associations(std::make_unique<FakeXdgMime>(r.script, &calls));
        EXPECT_EQ(associations.Decide(QStringLiteral("/usr/bin/vantu-barcode")), r.decision);
        // The start-up check goes through the installed associations, and asks before it
        // registers; here the user says yes.
        calls.clear();
        // Each row gets an empty memory registry, so nothing from an earlier row's run carries
        // over.
        ScopedRegistry registry(std::make_unique<MemoryRegistry>());
        ScopedAssociations guard(
            std::make_unique<XdgAssociations>(std::make_unique<FakeXdgMime>(r.script, &calls)));
        ScriptedMessagePresenter messages;
        messages.AnswerWith(ModalResult::Yes);
        CheckDocumentAssociation(QStringLiteral("/usr/bin/vantu-barcode"), messages);
        EXPECT_EQ(calls, r.calls);
        // Exactly one question appears, and only when the decision is Register: the check asks
        // before it sets anything.
        EXPECT_EQ(messages.tasks().size(), r.decision == AssociationDecision::Register ? 1u : 0u);
    }
}

// The same guards stay in place across both checks, which stands for two starts of the program.
TEST(XdgAssociationsTest, ANoIsKeptAndNotAskedAgain)
{
    const FakeXdgMime::Script noHandler{true, true, QString()};
    std::vector<QStringList> calls;
    ScopedRegistry registry(std::make_unique<MemoryRegistry>());
    ScopedAssociations guard(
        std::make_unique<XdgAssociations>(std::make_unique<FakeXdgMime>(noHandler, &calls)));
    ScriptedMessagePresenter messages;
    messages.AnswerWith(ModalResult::No);
    CheckDocumentAssociation(QStringLiteral("/usr/bin/vantu-barcode"), messages);
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].buttonSet, ButtonSet::NoYes);
    EXPECT_EQ(calls, (std::vector<QStringList>{{"query", "default", "application/x-vantu-label"}}))
        << "nothing set";

    // The next start asks nothing and leaves the desktop alone.
    calls.clear();
    CheckDocumentAssociation(QStringLiteral("/usr/bin/vantu-barcode"), messages);
    EXPECT_EQ(messages.tasks().size(), 1u);
    EXPECT_TRUE(calls.empty());
}

// Register runs only the set command, with no query first. Its result follows xdg-mime's success,
// and the executable path passed in does not appear in the command line.
TEST(XdgAssociationsTest, RegisterNamesTheDesktopEntryAndReportsFailure)
{
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        std::vector<QStringList> calls;
        XdgAssociations associations(std::make_unique<FakeXdgMime>(
            FakeXdgMime::Script{true, true, QString(), succeeds}, &calls));
        EXPECT_EQ(associations.Register(QStringLiteral("/usr/bin/vantu-barcode")), succeeds);
        EXPECT_EQ(calls, (std::vector<QStringList>{
                             {"default", "vantu-barcode.desktop", "application/x-vantu-label"}}));
    }
}

// While the guard lives, CurrentRegistry is the guard's registry and writes land there. When the
// scope ends, the earlier registry comes back.
TEST(CurrentRegistryTest, ScopedRegistryIsUsedAndThenRestored)
{
    Registry* const before = &CurrentRegistry();
    {
        ScopedRegistry guard(std::make_unique<MemoryRegistry>());
        EXPECT_EQ(&CurrentRegistry(), &guard.registry());
        EXPECT_NE(&CurrentRegistry(), before);
        CurrentRegistry().CreateKey(Root::ClassesRoot, QStringLiteral(".vlb"));
        EXPECT_TRUE(guard.registry().KeyExists(Root::ClassesRoot, QStringLiteral(".vlb")));
    }
    EXPECT_EQ(&CurrentRegistry(), before);
}

} // namespace
} // namespace vantu::app
