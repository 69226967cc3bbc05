#pragma once
// The error log: one line per unhandled error, "yyyy/mm/dd HH:nn:ss" in the Persian solar
// calendar, "-------- ", the text. The file starts anew once it has reached 5 MiB.
#include <QDateTime>
#include <QString>

namespace vantu::app {

inline constexpr qint64 kErrorLogLimit = 5 * (qint64(1) << 20);
inline constexpr QStringView kErrorLogFileName = u"log.txt";

// The line as written, without its line end.
QString ErrorLogLine(const QDateTime& moment, const QString& text);

// log.txt in the program folder; when that folder cannot be written (an installed program),
// log.txt in the fallback folder instead.
class ErrorLogFile {
public:
    ErrorLogFile(QString programFolder, QString fallbackFolder);

    // Appends one line ending in CR LF, or starts the file with it when the file is missing or
    // holds kErrorLogLimit bytes or more. False when neither folder could be written; errors
    // are not raised, since the log is written while an error is being handled.
    bool Write(const QString& text, const QDateTime& moment = QDateTime::currentDateTime());

    // The file the last line went into (empty before the first, or after a failed write).
    const QString& lastPath() const { return lastPath_; }

private:
    QString programFolder_;
    QString fallbackFolder_;
    QString lastPath_;
};

// Writes to log.txt of the running program (the application folder, falling back to the
// user's application-data folder).
bool WriteErrorLog(const QString& text);

} // namespace vantu::app
