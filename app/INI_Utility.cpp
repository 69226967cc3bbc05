/*
 * Implements the settings file as a path chosen once at construction, plus a short-lived QSettings
 * for every read or write, so each call sees and leaves the file's current contents. Keys are
 * "section/ident", which QSettings stores in the INI file under [section].
 */
#include "app/INI_Utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vantu::app {

namespace {

bool CanWriteIn(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString Key(const QString& section, const QString& ident)
{
    return section + QLatin1Char('/') + ident;
}

QString& ProgramFolderOverride()
{
    // A function-local static set by SetProgramFolder; while empty, ProgramFolder falls back to
    // the application's directory.
    static QString folder;
    return folder;
}

} // namespace

QString ProgramFolder()
{
    return ProgramFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                             : ProgramFolderOverride();
}

void SetProgramFolder(const QString& folder)
{
    ProgramFolderOverride() = folder;
}

TSmartINI::TSmartINI(const QString& fileName)
    : TSmartINI(fileName, ProgramFolder(),
                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
{
}

TSmartINI::TSmartINI(const QString& fileName, const QString& programFolder,
                     const QString& fallbackFolder)
{
    const QString inProgram = QDir(programFolder).filePath(fileName);
    // The program folder is used when the file is already there, the folder is writable, or there
    // is no fallback; otherwise the fallback folder is created and used.
    if (QFileInfo::exists(inProgram) || CanWriteIn(programFolder) || fallbackFolder.isEmpty()) {
        path_ = inProgram;
    } else {
        QDir().mkpath(fallbackFolder);
        path_ = QDir(fallbackFolder).filePath(fileName);
    }
}

QString TSmartINI::ReadString(const QString& section, const QString& ident,
                              const QString& def) const
{
    const QSettings ini(path_, QSettings::IniFormat);
    return ini.value(Key(section, ident), def).toString();
}

int TSmartINI::ReadInteger(const QString& section, const QString& ident, int def) const
{
    bool ok = false;
    // The stored text is trimmed and parsed as an integer: " 12 " gives 12, while a missing key or
    // text such as "yes" gives def.
    const int value = ReadString(section, ident, QString()).trimmed().toInt(&ok);
    return ok ? value : def;
}

bool TSmartINI::ReadBool(const QString& section, const QString& ident, bool def) const
{
    // def passes through as 1 or 0, so a missing or unparsable value returns def, and any non-zero
    // integer, such as -1, is true.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

bool TSmartINI::WriteString(const QString& section, const QString& ident, const QString& value)
{
    QSettings ini(path_, QSettings::IniFormat);
    ini.setValue(Key(section, ident), value);
    // sync writes at once, and its status turns a failure to write into a false result.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool TSmartINI::WriteInteger(const QString& section, const QString& ident, int value)
{
    return WriteString(section, ident, QString::number(value));
}

bool TSmartINI::WriteBool(const QString& section, const QString& ident, bool value)
{
    return WriteInteger(section, ident, value ? 1 : 0);
}

bool TSmartINI::DeleteKey(const QString& section, const QString& ident)
{
    QSettings ini(path_, QSettings::IniFormat);
    // Removing a key that is not there is not an error; the result reflects only the sync.
    ini.remove(Key(section, ident));
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace vantu::app
