#include "app/Fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace vantu::app {

QStringList PersianFontCandidates()
{
    return {QStringLiteral("Vazirmatn"), QStringLiteral("Noto Sans Arabic"),
            QStringLiteral("Noto Naskh Arabic"), QStringLiteral("DejaVu Sans")};
}

QString InstallFontSubstitutions()
{
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&installed](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    for (const QString& family : PersianFontCandidates()) {
        if (!isInstalled(family))
            continue;
        for (const QString& wanted : {QStringLiteral("Vantu"), QStringLiteral("VantuNum")}) {
            if (!isInstalled(wanted))
                QFont::insertSubstitution(wanted, family);
        }
        return family;
    }
    return {};
}

} // namespace vantu::app
