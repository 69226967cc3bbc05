// The report-script function the program adds: FileExists.
#include "printing/FastReport_Functions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vantu::printing {
namespace {

// The registered module list must contain TFunctions, and a new TfsScript must find FileExists
// with its declaration, category and description, each compared as stored.
TEST(ScriptFunctions, EveryEngineLoadsTheProgramsModule)
{
    const std::vector<QString> modules = RegisteredScriptModules();
    EXPECT_NE(std::find(modules.begin(), modules.end(), QStringLiteral("TFunctions")),
              modules.end());
    TfsScript script;
    const TScriptFunction* f = script.FindFunction(QStringLiteral("FileExists"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->declaration, QStringLiteral("function FileExists(FileName:String) : Boolean"));
    EXPECT_EQ(f->category, QStringLiteral("Vantu functions"));
    EXPECT_EQ(f->description, QStringLiteral("بررسي وجود فايل"));
}

TEST(ScriptFunctions, FileExistsFollowsLinks)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("label.vlb"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString link = dir.filePath(QStringLiteral("link.vlb"));
    const QString dangling = dir.filePath(QStringLiteral("dangling.vlb"));
    ASSERT_TRUE(QFile::link(file, link));
    // The link points at a file that is never created, so it dangles.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.vlb")), dangling));

    // A folder and an empty name both count as not existing. The number 42 reaches the function as
    // text.
    struct Row {
        const char* name;
        QVariant argument;
        bool exists;
    } rows[] = {
        {"file", file, true},
        {"link to a file", link, true},
        {"link to nothing", dangling, false},
        {"missing file", dir.filePath(QStringLiteral("missing.vlb")), false},
        {"folder", dir.path(), false},
        {"empty name", QString(), false},
        {"number converted to text", 42, false},
    };
    TfsScript script;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QVariant> result =
            script.CallFunction(QStringLiteral("fileexists"), {row.argument});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->toBool(), row.exists);
    }
}

// Calling FILEDELETE on the module, or FileExists with a missing name, gives false. A script asked
// for an unknown function returns an empty optional.
TEST(ScriptFunctions, OtherMethodsLeaveTheResultUnassigned)
{
    TFunctions module;
    EXPECT_FALSE(module.CallMethod(QStringLiteral("FILEDELETE"), {QStringLiteral("x")}));
    EXPECT_FALSE(module.CallMethod(QStringLiteral("FileExists"), {QStringLiteral("x")}));
    TfsScript script;
    EXPECT_FALSE(script.CallFunction(QStringLiteral("NoSuchFunction"), {}));
}

} // namespace
} // namespace vantu::printing
