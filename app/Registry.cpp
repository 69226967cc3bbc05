/*
 * Implements the registry interface three ways: an in-memory map keyed by root and normalized
 * path, an INI file in which each key is a group carrying a marker value, and on Windows a thin
 * wrapper over the win:: calls that passes wide strings. Paths are normalized by turning slashes
 * into backslashes, dropping empty segments and lower-casing, and value names are lower-cased, so
 * lookups ignore case and separators. CurrentRegistry and CurrentAssociations build the platform
 * default lazily in a function-local static, and SetRegistry, SetAssociations and the scoped
 * guards swap that object out and later restore it. The association code reads and writes the
 * classes keys through whichever registry is current, while the non-Windows side queries xdg-mime
 * in a child process with a timeout.
 */
#include "app/Registry.h"

#include "app/WinRegistry.h"
#include "document/ProgramInfo.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace vantu::app {
namespace {

// Gives the top-level INI group for a root; the trailing return runs only for a value outside the
// enum, which yields an empty group name.
QString RootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return {};
}

// "A\\B\\" → "a\\b": one form per key, whatever the caller's case and separators.
QString NormalPath(const QString& path)
{
    // Example: "A/B\\\\C\\" splits into A, B, C and becomes "a\\b\\c". A path made only of
    // separators becomes empty, and the CreateKey loops then have nothing to create.
    QStringList parts = QString(path).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\').toLower();
}

// Expects a normalized path. Example: "a\\b\\c" gives "a\\b", then "a", then empty, and the empty
// result ends the parent walks in CreateKey.
QString ParentOf(const QString& normalPath)
{
    const qsizetype cut = normalPath.lastIndexOf(u'\\');
    return cut < 0 ? QString() : normalPath.left(cut);
}

QString ValueName(const QString& name)
{
    // The key's unnamed value, in the notation of exported registry files; a value named
    // "Default" keeps its own name.
    return name.isEmpty() ? QStringLiteral("@") : name;
}

// Refers to a Key inside MemoryRegistry's map, so it must not outlive that registry. std::map
// keeps element addresses when other keys are inserted, so later CreateKey calls leave the
// reference valid. Writes land in the map at once and are visible through Value().
class MemoryKey final : public RegistryKey {
public:
    MemoryKey(MemoryRegistry::Key& key, bool writable) : key_(key), writable_(writable) {}

    bool ValueExists(const QString& name) const override
    {
        // Names are lower-cased here as in Write, so "Foo" and "FOO" are one value; the key's
        // default value is stored under the empty name.
        return key_.values.count(name.toLower()) != 0;
    }
    std::optional<QString> ReadString(const QString& name) const override
    {
        const auto it = key_.values.find(name.toLower());
        if (it == key_.values.end())
            return std::nullopt;
        // An integer stored by WriteInteger converts to its digits, so reading it as a string
        // succeeds.
        return it->second.toString();
    }
    std::optional<qint32> ReadInteger(const QString& name) const override
    {
        const auto it = key_.values.find(name.toLower());
        if (it == key_.values.end())
            return std::nullopt;
        bool ok = false;
        // A stored string such as "12" reads as 12; "abc" fails the conversion and yields none.
        const int value = it->second.toInt(&ok);
        return ok ? std::optional<qint32>(value) : std::nullopt;
    }
    bool WriteString(const QString& name, const QString& value) override
    {
        return Write(name, value);
    }
    bool WriteInteger(const QString& name, qint32 value) override { return Write(name, value); }

private:
    bool Write(const QString& name, const QVariant& value)
    {
        // Both the open mode and the key's protection flag must allow the write; if either refuses
        // it, the stored value is left unchanged.
        if (!writable_ || key_.writeProtected)
            return false;
        key_.values[name.toLower()] = value;
        return true;
    }

    MemoryRegistry::Key& key_;
    bool writable_;
};

// A key of the INI stand-in; `settings` already stands in the key's group.
class SettingsKey final : public RegistryKey {
public:
    // Owns its QSettings, which is already inside the key's group, so each open key has its own
    // view of the file.
    SettingsKey(std::unique_ptr<QSettings> settings, bool writable)
        : settings_(std::move(settings)), writable_(writable)
    {
    }

    bool ValueExists(const QString& name) const override { return settings_->contains(Key(name)); }
    std::optional<QString> ReadString(const QString& name) const override
    {
        if (!ValueExists(name))
            return std::nullopt;
        return settings_->value(Key(name)).toString();
    }
    std::optional<qint32> ReadInteger(const QString& name) const override
    {
        if (!ValueExists(name))
            return std::nullopt;
        bool ok = false;
        const int value = settings_->value(Key(name)).toInt(&ok);
        return ok ? std::optional<qint32>(value) : std::nullopt;
    }
    bool WriteString(const QString& name, const QString& value) override
    {
        return Write(name, value);
    }
    bool WriteInteger(const QString& name, qint32 value) override { return Write(name, value); }

private:
    // The unnamed value is stored as "@", and every name is lower-cased, so "Color" and "color"
    // are the same INI entry.
    QString Key(const QString& name) const { return ValueName(name).toLower(); }
    bool Write(const QString& name, const QVariant& value)
    {
        // Refuses the write when the key was opened read-only or the file cannot be written.
        if (!writable_ || !settings_->isWritable())
            return false;
        settings_->setValue(Key(name), value);
        // The sync puts the value into the file at once, so that the status check reports a failed
        // write as false.
        settings_->sync();
        return settings_->status() == QSettings::NoError;
    }

    std::unique_ptr<QSettings> settings_;
    bool writable_;
};

#ifdef _WIN32
// The fallback after the switch runs only for a value outside the enum.
win::Root WinRoot(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return win::Root::ClassesRoot;
    case RegistryRoot::CurrentUser:
        return win::Root::CurrentUser;
    case RegistryRoot::LocalMachine:
        return win::Root::LocalMachine;
    }
    return win::Root::CurrentUser;
}

class WindowsKey final : public RegistryKey {
public:
    // Holds the opened native key; every name and string crosses to it as a wide string.
    explicit WindowsKey(std::unique_ptr<win::Key> key) : key_(std::move(key)) {}

    bool ValueExists(const QString& name) const override
    {
        return key_->ValueExists(name.toStdWString());
    }
    std::optional<QString> ReadString(const QString& name) const override
    {
        const auto value = key_->ReadString(name.toStdWString());
        return value ? std::optional<QString>(QString::fromStdWString(*value)) : std::nullopt;
    }
    std::optional<qint32> ReadInteger(const QString& name) const override
    {
        return key_->ReadInteger(name.toStdWString());
    }
    bool WriteString(const QString& name, const QString& value) override
    {
        return key_->WriteString(name.toStdWString(), value.toStdWString());
    }
    bool WriteInteger(const QString& name, qint32 value) override
    {
        return key_->WriteInteger(name.toStdWString(), value);
    }

private:
    std::unique_ptr<win::Key> key_;
};

// Stateless: each call goes straight to the native registry, and OpenKey opens a fresh native key.
class WindowsRegistry final : public Registry {
public:
    bool KeyExists(RegistryRoot root, const QString& path) const override
    {
        return win::KeyExists(WinRoot(root), path.toStdWString());
    }
    bool CreateKey(RegistryRoot root, const QString& path) override
    {
        return win::CreateKey(WinRoot(root), path.toStdWString());
    }
    std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const QString& path,
                                         RegistryAccess access, bool create) override
    {
        // Read-write access and the create flag are passed to the native open; a failed open gives
        // null, which is returned as is.
        auto key = win::Key::Open(WinRoot(root), path.toStdWString(),
                                  access == RegistryAccess::ReadWrite, create);
        if (!key)
            return nullptr;
        return std::make_unique<WindowsKey>(std::move(key));
    }
};
#endif

// In the INI stand-in a key exists once it holds this marker, so that empty keys exist too.
const QString kKeyMarker = QStringLiteral("__key__");

// The process-wide installed registry; it stays empty until CurrentRegistry builds the default or
// SetRegistry installs one.
std::unique_ptr<Registry>& InstalledRegistry()
{
    static std::unique_ptr<Registry> installed;
    return installed;
}

} // namespace

bool MemoryRegistry::KeyExists(RegistryRoot root, const QString& path) const
{
    // An exact lookup of the normalized path; CreateKey also enters every parent, so the parents
    // of a created key exist too.
    return keys_.count({int(root), NormalPath(path)}) != 0;
}

bool MemoryRegistry::CreateKey(RegistryRoot root, const QString& path)
{
    // Example: "Software\\Vantu" adds "software\\vantu" and then "software" under the root.
    // try_emplace leaves existing keys and their values untouched, and the result is always true.
    for (QString key = NormalPath(path); !key.isEmpty(); key = ParentOf(key))
        keys_.try_emplace({int(root), key});
    return true;
}

std::unique_ptr<RegistryKey> MemoryRegistry::OpenKey(RegistryRoot root, const QString& path,
                                                     RegistryAccess access, bool create)
{
    // With create set, the key and its parents are made before the lookup; without it, a missing
    // key gives null.
    if (create && !KeyExists(root, path))
        CreateKey(root, path);
    const auto it = keys_.find({int(root), NormalPath(path)});
    if (it == keys_.end())
        return nullptr;
    // Protection is checked on each write in MemoryKey, so a key opened read-write still refuses
    // writes after SetWriteProtected.
    return std::make_unique<MemoryKey>(it->second, access == RegistryAccess::ReadWrite);
}

void MemoryRegistry::SetWriteProtected(RegistryRoot root, const QString& path, bool isProtected)
{
    // Creating the key first lets a test protect it before anything is written; the index on the
    // next line then finds that entry.
    CreateKey(root, path);
    keys_[{int(root), NormalPath(path)}].writeProtected = isProtected;
}

std::optional<QVariant> MemoryRegistry::Value(RegistryRoot root, const QString& path,
                                              const QString& name) const
{
    const auto key = keys_.find({int(root), NormalPath(path)});
    if (key == keys_.end())
        return std::nullopt;
    // Uses the same lower-cased name as MemoryKey, so checks find a value whatever case the writer
    // used.
    const auto value = key->second.values.find(name.toLower());
    if (value == key->second.values.end())
        return std::nullopt;
    return value->second;
}

SettingsRegistry::SettingsRegistry(QString iniFile) : iniFile_(std::move(iniFile)) {}

bool SettingsRegistry::KeyExists(RegistryRoot root, const QString& path) const
{
    const QString key = NormalPath(path);
    // A key is a group path under the root's name, with backslashes turned into group separators.
    // It counts as existing only when its marker is present, e.g.
    // HKEY_CURRENT_USER/software/vantu/__key__.
    QSettings settings(iniFile_, QSettings::IniFormat);
    settings.beginGroup(RootName(root) + u'/' + QString(key).replace(u'\\', u'/'));
    return settings.contains(kKeyMarker);
}

bool SettingsRegistry::CreateKey(RegistryRoot root, const QString& path)
{
    const QString key = NormalPath(path);
    QSettings settings(iniFile_, QSettings::IniFormat);
    // Writes a marker into the key's group and into each parent group, so KeyExists holds for the
    // parents too; the sync makes the file write happen before the status is read.
    for (QString step = key; !step.isEmpty(); step = ParentOf(step))
        settings.setValue(
            RootName(root) + u'/' + QString(step).replace(u'\\', u'/') + u'/' + kKeyMarker, 1);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::unique_ptr<RegistryKey> SettingsRegistry::OpenKey(RegistryRoot root, const QString& path,
                                                       RegistryAccess access, bool create)
{
    // An existing key opens directly; a missing key opens only when create is set and creation
    // succeeded, otherwise the result is null.
    if (!KeyExists(root, path) && !(create && CreateKey(root, path)))
        return nullptr;
    const bool writable = access == RegistryAccess::ReadWrite;
    auto settings = std::make_unique<QSettings>(iniFile_, QSettings::IniFormat);
    // Enters the same group that KeyExists checked, so the key's reads and writes go to that
    // group.
    settings->beginGroup(RootName(root) + u'/' + NormalPath(path).replace(u'\\', u'/'));
    return std::make_unique<SettingsKey>(std::move(settings), writable);
}

Registry& CurrentRegistry()
{
    std::unique_ptr<Registry>& installed = InstalledRegistry();
    // The platform default is built only when nothing is installed. Off Windows it is
    // "registry.ini" in the writable configuration folder, and the folder is created first so the
    // file can be written.
    if (!installed) {
#ifdef _WIN32
        installed = std::make_unique<WindowsRegistry>();
#else
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(folder);
        installed = std::make_unique<SettingsRegistry>(folder + QStringLiteral("/registry.ini"));
#endif
    }
    return *installed;
}

std::unique_ptr<Registry> SetRegistry(std::unique_ptr<Registry> registry)
{
    // Returns the previous owner. Installing null makes the next CurrentRegistry call build the
    // platform default again.
    return std::exchange(InstalledRegistry(), std::move(registry));
}

// current_ is initialized before previous_, so it takes the pointer before the move leaves
// `registry` empty. previous_ keeps the replaced registry alive, or null, until the guard ends.
ScopedRegistry::ScopedRegistry(std::unique_ptr<Registry> registry)
    : current_(registry.get()), previous_(SetRegistry(std::move(registry)))
{
}

ScopedRegistry::~ScopedRegistry()
{
    // Restores the replaced registry, or null, which rebuilds the default on next use. Nested
    // guards must end in reverse order for each one to restore its predecessor.
    SetRegistry(std::move(previous_));
}

// Makes two lookups: the extension key's default value names a class, and that class's
// Shell\\Open\\Command default value holds the command. A missing key or value gives an empty
// result.
QString AssociatedProgramPath(const QString& extension)
{
    Registry& registry = CurrentRegistry();
    QString className;
    if (auto key = registry.OpenKey(RegistryRoot::ClassesRoot, extension, RegistryAccess::ReadOnly))
        className = key->ReadString(QString()).value_or(QString());
    if (className.isEmpty())
        return {};
    QString command;
    if (auto key = registry.OpenKey(RegistryRoot::ClassesRoot,
                                    className + QStringLiteral("\\Shell\\Open\\Command"),
                                    RegistryAccess::ReadOnly))
        command = key->ReadString(QString()).value_or(QString());
    // An unquoted command is returned whole, arguments included. A quoted one yields the text
    // between the first two quotes, e.g. "\"C:\\p\\app.exe\" \"%1\"" gives C:\\p\\app.exe; an
    // unclosed quote gives empty.
    if (!command.startsWith(QLatin1Char('"')))
        return command;
    const qsizetype close = command.indexOf(QLatin1Char('"'), 1);
    return close < 0 ? QString() : command.mid(1, close - 1);
}

void RegisterDocumentAssociation(const QString& extension, const QString& programPath)
{
    Registry& registry = CurrentRegistry();
    // The class name is the extension with "file" appended, e.g. ".abc" becomes ".abcfile".
    const QString className = extension + QStringLiteral("file");
    // Opens each key for writing and creates it with its parents. A failed open or a null value
    // writes nothing, and the write results are not checked.
    auto write = [&](const QString& path, const std::optional<QString>& value) {
        auto key =
            registry.OpenKey(RegistryRoot::ClassesRoot, path, RegistryAccess::ReadWrite, true);
        if (key && value)
            key->WriteString(QString(), *value);
    };
    write(extension, className);
    // Writes no value; it only makes sure the class key exists.
    write(className, std::nullopt);
    write(className + QStringLiteral("\\DefaultIcon"), programPath + QStringLiteral(",0"));
    // The command is the unquoted program path followed by a space and the quoted %1 placeholder
    // for the document.
    write(className + QStringLiteral("\\shell\\open\\command"),
          programPath + QStringLiteral(" \"%1\""));
    // Desktops other than Windows read the registered command from their own files; there is
    // no change notification to send.
}

AssociationDecision ClassesRootAssociations::Decide(const QString& programPath)
{
    // Asks for registration only when another command is registered; an empty result means no
    // registration, and that is kept as is.
    const QString registered = AssociatedProgramPath(kDocumentExtension.toString());
    return !registered.isEmpty() && registered != programPath ? AssociationDecision::Register
                                                              : AssociationDecision::Keep;
}

bool ClassesRootAssociations::Register(const QString& programPath)
{
    RegisterDocumentAssociation(kDocumentExtension.toString(), programPath);
    // Always reports success, because the outcomes of the individual writes are not collected.
    return true;
}

namespace {

class ProcessXdgMime final : public XdgMime {
public:
    // Counts as installed when xdg-mime is found among the executable search paths.
    bool Installed() const override { return !Program().isEmpty(); }
    bool DesktopEntryInstalled(const QString& entry) const override
    {
        return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty();
    }
    std::optional<QString> Run(const QStringList& arguments) override
    {
        const QString program = Program();
        if (program.isEmpty())
            return std::nullopt;
        QProcess process;
        process.start(program, arguments);
        // A hung desktop tool must not hold up the start-up for long.
        if (!process.waitForFinished(5000)) {
            // After the 5-second wait fails, the process is killed and given one more second to
            // end, and the call yields none.
            process.kill();
            process.waitForFinished(1000);
            return std::nullopt;
        }
        // A crash or a nonzero exit counts as failure; only a clean exit's output, decoded in the
        // local 8-bit encoding and trimmed, is returned.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

private:
    static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("xdg-mime")); }
};

// The process-wide installed associations; they stay empty until CurrentAssociations builds the
// platform default or SetAssociations installs some.
std::unique_ptr<DocumentAssociations>& InstalledAssociations()
{
    static std::unique_ptr<DocumentAssociations> installed;
    return installed;
}

} // namespace

std::unique_ptr<XdgMime> SystemXdgMime()
{
    return std::make_unique<ProcessXdgMime>();
}

XdgAssociations::XdgAssociations(std::unique_ptr<XdgMime> tool) : tool_(std::move(tool)) {}

AssociationDecision XdgAssociations::Decide(const QString&)
{
    if (!tool_ || !tool_->Installed() || !tool_->DesktopEntryInstalled(kDesktopEntry.toString()))
        return AssociationDecision::Skip;
    // Queries the default handler of the document MIME type; a failed run also leads to Skip.
    const std::optional<QString> handler = tool_->Run(
        {QStringLiteral("query"), QStringLiteral("default"), kDocumentMimeType.toString()});
    if (!handler)
        return AssociationDecision::Skip;
    // Any handler, ours or another program's, is the user's or the system's choice.
    return handler->isEmpty() ? AssociationDecision::Register : AssociationDecision::Keep;
}

bool XdgAssociations::Register(const QString&)
{
    // Runs "default" with the desktop entry and MIME type; success means only that the tool ran
    // and exited with 0, and its output is ignored.
    return tool_ && tool_
                        ->Run({QStringLiteral("default"), kDesktopEntry.toString(),
                               kDocumentMimeType.toString()})
                        .has_value();
}

DocumentAssociations& CurrentAssociations()
{
    std::unique_ptr<DocumentAssociations>& installed = InstalledAssociations();
    // Built on first use when nothing is installed: the classes keys on Windows, and xdg-mime run
    // as a real process elsewhere.
    if (!installed) {
#ifdef _WIN32
        installed = std::make_unique<ClassesRootAssociations>();
#else
        installed = std::make_unique<XdgAssociations>(SystemXdgMime());
#endif
    }
    return *installed;
}

std::unique_ptr<DocumentAssociations>
SetAssociations(std::unique_ptr<DocumentAssociations> associations)
{
    return std::exchange(InstalledAssociations(), std::move(associations));
}

// previous_ keeps the replaced associations, or null, and the destructor reinstalls them; null
// makes the platform default be rebuilt on next use.
ScopedAssociations::ScopedAssociations(std::unique_ptr<DocumentAssociations> associations)
    : previous_(SetAssociations(std::move(associations)))
{
}

ScopedAssociations::~ScopedAssociations()
{
    SetAssociations(std::move(previous_));
}

} // namespace vantu::app
