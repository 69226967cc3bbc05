/*
 * Picks the first installed family from a fixed list of Persian-capable fonts and registers it as
 * the substitute for the names "Vantu" and "VantuNum", so text that asks for them is drawn with
 * it.
 */
#include "app/Fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace vantu::app {

QStringList PersianFontCandidates()
{
    return {QStringLiteral("Vazirmatn"), QStringLiteral("Noto Sans Arabic"),
            QStringLiteral("Noto Naskh Arabic"), QStringLiteral("DejaVu Sans")};
}

QString ChoosePersianFamily(const QStringList& installed)
{
    for (const QString& family : PersianFontCandidates()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

QString InstallFontSubstitutions()
{
    const QStringList installed = QFontDatabase::families();
    const QString family = ChoosePersianFamily(installed);
    if (family.isEmpty())
        return {};
    // A name that is itself installed is left without a substitution, so a real font of that name
    // is used.
    for (const QString& wanted : {QStringLiteral("Vantu"), QStringLiteral("VantuNum")}) {
        if (!installed.contains(wanted, Qt::CaseInsensitive))
            QFont::insertSubstitution(wanted, family);
    }
    return family;
}

} // namespace vantu::app
