/*
 * Writes error log lines to the program folder first and the fallback folder second, and remembers
 * which file took the line. Each attempt opens the file on its own, appending or truncating
 * according to the file's current size.
 */
#include "app/ErrorLog.h"

#include "app/PersianDate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantu::app {
namespace {

bool AppendTo(const QString& folder, const QByteArray& line)
{
    if (folder.isEmpty())
        return false;
    const QString path = QDir(folder).filePath(kErrorLogFileName.toString());
    const QFileInfo info(path);
    // A full log starts again rather than growing without end.
    const bool append = info.exists() && info.size() < kErrorLogLimit;
    QFile file(path);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode))
        return false;
    // A short write or a failed flush counts as failure, so the fallback folder is then tried.
    return file.write(line) == line.size() && file.flush();
}

} // namespace

QString ErrorLogLine(const QDateTime& moment, const QString& text)
{
    return FormatJalaliDateTime(moment) + QStringLiteral("-------- ") + text;
}

ErrorLogFile::ErrorLogFile(QString programFolder, QString fallbackFolder)
    : programFolder_(std::move(programFolder)), fallbackFolder_(std::move(fallbackFolder))
{
}

bool ErrorLogFile::Write(const QString& text, const QDateTime& moment)
{
    const QByteArray line = (ErrorLogLine(moment, text) + QStringLiteral("\r\n")).toUtf8();
    // Cleared first, so any failed write leaves it empty.
    lastPath_.clear();
    QString folder = programFolder_;
    bool written = AppendTo(folder, line);
    if (!written && !fallbackFolder_.isEmpty()) {
        folder = fallbackFolder_;
        // The fallback folder is created on demand; if that fails, the open in AppendTo fails and
        // the write reports false.
        QDir().mkpath(folder);
        written = AppendTo(folder, line);
    }
    if (written)
        lastPath_ = QDir(folder).filePath(kErrorLogFileName.toString());
    return written;
}

bool WriteErrorLog(const QString& text)
{
    ErrorLogFile log(QCoreApplication::applicationDirPath(),
                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return log.Write(text);
}

} // namespace vantu::app
