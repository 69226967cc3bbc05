#pragma once
// The program's settings file: an INI file in the program's folder, read and written at
// once on every call. An installed program's folder is usually not writable; the file then
// lives in the user's configuration folder instead, so a choice made there is kept.
#include <QString>

namespace vantu::app {

// The folder the settings file belongs in: the program's own, unless set (tests point it at
// a folder of their own). An empty path restores the program's folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

class TSmartINI {
public:
    // `fileName` in the program's folder (or the fallback folder, see above).
    explicit TSmartINI(const QString& fileName);
    // An explicit pair of folders, for tests: the file is in `programFolder` when that folder
    // can be written or already holds it, else in `fallbackFolder`.
    TSmartINI(const QString& fileName, const QString& programFolder, const QString& fallbackFolder);

    const QString& Path() const { return path_; }

    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    // Any integer other than 0 is true.
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    // False when the file cannot be written.
    bool WriteString(const QString& section, const QString& ident, const QString& value);
    bool WriteInteger(const QString& section, const QString& ident, int value);
    // Writes 1 or 0.
    bool WriteBool(const QString& section, const QString& ident, bool value);
    bool DeleteKey(const QString& section, const QString& ident);

private:
    QString path_;
};

} // namespace vantu::app
