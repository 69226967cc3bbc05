#pragma once
// Reads back what the tests need of a PDF file: its pages and their media boxes (points).
#include <QByteArray>
#include <QRegularExpression>
#include <QSizeF>

#include <vector>

namespace vantu::printing::testing {

inline std::vector<QSizeF> PdfPageSizes(const QByteArray& pdf)
{
    std::vector<QSizeF> sizes;
    // Page objects: "/Type /Page" (not "/Pages") with their own media box.
    static const QRegularExpression object(QStringLiteral("obj\\s*<<(.*?)>>\\s*endobj"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const QString text = QString::fromLatin1(pdf);
    for (auto it = object.globalMatch(text); it.hasNext();) {
        const QString dict = it.next().captured(1);
        if (!page.match(dict).hasMatch())
            continue;
        const auto m = box.match(dict);
        sizes.emplace_back(m.hasMatch() ? m.captured(3).toDouble() - m.captured(1).toDouble() : -1,
                           m.hasMatch() ? m.captured(4).toDouble() - m.captured(2).toDouble() : -1);
    }
    return sizes;
}

inline constexpr double kPointsPerMM = 72.0 / 25.4;

} // namespace vantu::printing::testing
