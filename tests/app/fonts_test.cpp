/*
 * Checks that a Persian-capable family is chosen from an installed list in the candidates' own
 * order, ignoring letter case. It also checks that installing substitutions makes the two program
 * families resolve to that choice and cover Persian letters, while each font keeps the family it
 * asked for.
 */
#include "app/Fonts.h"
#include "messages_printers.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace vantu::app {
namespace {

TEST(FontSubstitutionTest, FirstInstalledCandidateInTheirOrder)
{
    const struct {
        const char* name;
        QStringList installed;
        QString chosen;
    } rows[] = {
        {"the first candidate wins", {"DejaVu Sans", "Noto Sans Arabic", "Vazirmatn"}, "Vazirmatn"},
        {"later ones stand in", {"Arial", "DejaVu Sans", "Noto Naskh Arabic"}, "Noto Naskh Arabic"},
        {"letter case is ignored", {"noto sans arabic"}, "Noto Sans Arabic"},
        {"none installed", {"Arial", "Liberation Serif"}, QString()},
        {"nothing at all", {}, QString()},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ChoosePersianFamily(r.installed), r.chosen) << r.name;
}

TEST(FontSubstitutionTest, VantuFamiliesShowPersianInTheChosenFamily)
{
    const QString chosen = InstallFontSubstitutions();
    // On a machine with none of the candidates, nothing can be substituted, so the test skips
    // instead of failing.
    if (chosen.isEmpty())
        GTEST_SKIP() << "none of the Persian-capable families is installed";
    for (const QString& family : {QStringLiteral("Vantu"), QStringLiteral("VantuNum")}) {
        SCOPED_TRACE(family.toStdString());
        const QFont font(family, 12);
        // QFontInfo reports the family actually resolved, which must be the substituted one.
        EXPECT_EQ(QFontInfo(font).family(), chosen);
        // Beh, yeh and the Persian digit four: the interface's letters and numbers.
        const QFontMetrics metrics(font);
        for (char32_t c : {U'\u0628', U'\u06CC', U'\u06F4'})
            EXPECT_TRUE(metrics.inFontUcs4(c)) << std::hex << unsigned(c);
        // Documents keep the family they asked for.
        EXPECT_EQ(font.family(), family);
    }
}

} // namespace
} // namespace vantu::app
