#pragma once

#include <QPoint>
#include <QStringList>

class QDropEvent;
class QMimeData;

namespace vantu::app {

// One drop of files from the desktop: the files in drop order and where they were dropped.
class TFileCatcher {
public:
    explicit TFileCatcher(const QDropEvent& drop);
    TFileCatcher(const QMimeData& data, const QPoint& dropPoint);

    int FileCount() const { return int(files_.size()); }
    // Full path of the file at index (0-based); empty outside the list.
    QString GetFile(int index) const { return files_.value(index); }
    QPoint DropPoint() const { return dropPoint_; }

private:
    QStringList files_;
    QPoint dropPoint_;
};

} // namespace vantu::app
