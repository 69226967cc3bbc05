#include "app/Fonts.h"
#include "messages_printers.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace vantu::app {
namespace {

TEST(FontSubstitutionTest, VantuFamiliesResolveToTheFirstInstalledCandidate)
{
    const QString chosen = InstallFontSubstitutions();
    QString expected;
    for (const QString& family : PersianFontCandidates()) {
        if (QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
            expected = family;
            break;
        }
    }
    ASSERT_EQ(chosen, expected);
    if (chosen.isEmpty())
        GTEST_SKIP() << "none of the Persian-capable families is installed";
    for (const QString& family : {QStringLiteral("Vantu"), QStringLiteral("VantuNum")}) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_TRUE(QFont::substitutes(family).contains(chosen, Qt::CaseInsensitive));
        EXPECT_EQ(QFontInfo(QFont(family, 12)).family(), chosen);
        // Documents keep the family they asked for.
        EXPECT_EQ(QFont(family, 12).family(), family);
    }
}

} // namespace
} // namespace vantu::app
