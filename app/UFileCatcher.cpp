/*
 * Keeps the local paths among a drop's URLs, in their order, and the drop point; the drop-event
 * constructor forwards to the mime-data one.
 */
#include "app/UFileCatcher.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace vantu::app {

TFileCatcher::TFileCatcher(const QDropEvent& drop)
    : TFileCatcher(*drop.mimeData(), drop.position().toPoint())
{
}

TFileCatcher::TFileCatcher(const QMimeData& data, const QPoint& dropPoint) : dropPoint_(dropPoint)
{
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            files_ << url.toLocalFile();
    }
}

} // namespace vantu::app
