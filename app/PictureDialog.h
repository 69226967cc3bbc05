#pragma once
// The picture dialog of the designer: the same title and filter for a new picture element
// and for changing the picture of one.
#include "app/DialogSeams.h"

#include <QImageReader>
#include <QStringList>

namespace vantu::app {

inline FileDialogRequest PictureDialogRequest()
{
    // "All" lists every format this Qt reads (PNG, SVG, WebP, ... where the plug-ins are
    // installed) beside the program's own list.
    QStringList all = {QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                       QStringLiteral("*.bmp"), QStringLiteral("*.emf"), QStringLiteral("*.wmf")};
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (!all.contains(pattern))
            all << pattern;
    }
    const QString patterns = all.join(u';');
    FileDialogRequest request;
    request.title = QStringLiteral("انتخاب تصویر");
    request.filter =
        QStringLiteral("All (%1)|%1|").arg(patterns) +
        QStringLiteral(
            "GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
            "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
    return request;
}

} // namespace vantu::app
