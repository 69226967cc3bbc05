#pragma once
// The registry operations the program needs (document-type association, regional settings,
// account-control policy): keys opened read-only or for writing, created when asked, string
// and integer values. On Windows they reach the real registry; elsewhere a settings file in
// the user's configuration folder stands in for it; tests use the in-memory store.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>

namespace vantu::app {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

enum class RegistryAccess { ReadOnly, ReadWrite };

// An open key. Value name "" is the key's default value.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    virtual bool ValueExists(const QString& name) const = 0;
    // None when the value is missing (or, for integers, not a number).
    virtual std::optional<QString> ReadString(const QString& name) const = 0;
    virtual std::optional<qint32> ReadInteger(const QString& name) const = 0;
    // False when the key was opened read-only or the write was refused.
    virtual bool WriteString(const QString& name, const QString& value) = 0;
    virtual bool WriteInteger(const QString& name, qint32 value) = 0;
};

class Registry {
public:
    virtual ~Registry() = default;
    // Key paths use backslashes ("Keyboard Layout\\Toggle"); letter case is ignored.
    virtual bool KeyExists(RegistryRoot root, const QString& path) const = 0;
    // Creates the key and its missing parents; false when refused.
    virtual bool CreateKey(RegistryRoot root, const QString& path) = 0;
    // Null when the key does not exist and `create` is false, or when it cannot be opened.
    virtual std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const QString& path,
                                                 RegistryAccess access, bool create = false) = 0;
};

// Keys and values held in memory (tests, and a start for fixtures).
class MemoryRegistry final : public Registry {
public:
    bool KeyExists(RegistryRoot root, const QString& path) const override;
    bool CreateKey(RegistryRoot root, const QString& path) override;
    std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const QString& path,
                                         RegistryAccess access, bool create = false) override;

    // Makes writes to a key fail, as a protected machine key does for a normal user.
    void SetWriteProtected(RegistryRoot root, const QString& path, bool isProtected = true);
    // The stored value, for checks; none when the key or value is missing.
    std::optional<QVariant> Value(RegistryRoot root, const QString& path,
                                  const QString& name) const;

    struct Key {
        bool writeProtected = false;
        std::map<QString, QVariant> values; // by lower-cased name
    };

private:
    std::map<std::pair<int, QString>, Key> keys_; // by root and lower-cased path
    friend class MemoryRegistryKey;
};

// An INI file standing in for the registry where there is none. Value names are kept apart
// from the key's unnamed value, "Default" included.
class SettingsRegistry final : public Registry {
public:
    explicit SettingsRegistry(QString iniFile);
    bool KeyExists(RegistryRoot root, const QString& path) const override;
    bool CreateKey(RegistryRoot root, const QString& path) override;
    std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const QString& path,
                                         RegistryAccess access, bool create = false) override;

private:
    QString iniFile_;
};

// The registry in use: the one installed last, else the platform's (the Windows registry, or
// "registry.ini" in the user's configuration folder elsewhere).
Registry& CurrentRegistry();
// Installs `registry` and returns the one it replaces (null when none had been made yet).
// Passing null restores the platform's.
std::unique_ptr<Registry> SetRegistry(std::unique_ptr<Registry> registry);

// Installs a registry for the guard's lifetime, e.g. ScopedRegistry guard(std::make_unique<
// MemoryRegistry>()).
class ScopedRegistry {
public:
    explicit ScopedRegistry(std::unique_ptr<Registry> registry);
    ~ScopedRegistry();
    Registry& registry() { return *current_; }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    Registry* current_;
    std::unique_ptr<Registry> previous_;
};

// The program registered for an extension in the classes keys (the command's program part),
// empty when none.
QString AssociatedProgramPath(const QString& extension);
// Registers the program in the classes keys to open documents of the extension.
void RegisterDocumentAssociation(const QString& extension, const QString& programPath);

// What the start-up does about the program that opens label documents.
enum class AssociationDecision {
    Skip,     // the desktop cannot be asked
    Keep,     // a handler is registered and stays
    Register, // the program is to be registered
};

// The desktop's record of the program that opens label documents.
class DocumentAssociations {
public:
    virtual ~DocumentAssociations() = default;
    virtual AssociationDecision Decide(const QString& programPath) = 0;
    virtual bool Register(const QString& programPath) = 0;
    // The user is asked before the program becomes the default (and a "No" is kept).
    virtual bool AsksFirst() const { return false; }
};

// Windows: the classes keys of the current registry. A registration of another program, or
// of this one at an older place, is repaired; none at all is left alone.
class ClassesRootAssociations final : public DocumentAssociations {
public:
    AssociationDecision Decide(const QString& programPath) override;
    bool Register(const QString& programPath) override;
};

// The freedesktop tool that records default applications per MIME type.
class XdgMime {
public:
    virtual ~XdgMime() = default;
    // False when xdg-utils is not installed.
    virtual bool Installed() const = 0;
    // True when the program's desktop entry is where the desktop finds it; a default naming
    // a missing entry would open nothing.
    virtual bool DesktopEntryInstalled(const QString& entry) const = 0;
    // Runs xdg-mime; its output without surrounding space, none when it failed.
    virtual std::optional<QString> Run(const QStringList& arguments) = 0;
};
// Runs the installed xdg-mime.
std::unique_ptr<XdgMime> SystemXdgMime();

inline constexpr QStringView kDesktopEntry = u"vantu-barcode.desktop";

// Other desktops: xdg-mime. Only when no default handler exists is the program registered;
// whatever the user chose stays.
class XdgAssociations final : public DocumentAssociations {
public:
    explicit XdgAssociations(std::unique_ptr<XdgMime> tool);
    AssociationDecision Decide(const QString& programPath) override;
    bool Register(const QString& programPath) override;
    bool AsksFirst() const override { return true; }

private:
    std::unique_ptr<XdgMime> tool_;
};

// The associations in use: the ones installed last, else the platform's.
DocumentAssociations& CurrentAssociations();
std::unique_ptr<DocumentAssociations>
SetAssociations(std::unique_ptr<DocumentAssociations> associations);

class ScopedAssociations {
public:
    explicit ScopedAssociations(std::unique_ptr<DocumentAssociations> associations);
    ~ScopedAssociations();
    ScopedAssociations(const ScopedAssociations&) = delete;
    ScopedAssociations& operator=(const ScopedAssociations&) = delete;

private:
    std::unique_ptr<DocumentAssociations> previous_;
};

} // namespace vantu::app
