#pragma once
// The registry operations the program needs (document-type association, regional settings,
// account-control policy): keys opened read-only or for writing, created when asked, string
// and integer values. On Windows they reach the real registry; elsewhere a settings file in
// the user's configuration folder stands in for it; tests use the in-memory store.
#include <QString>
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

// Registry on QSettings: the Windows registry (native format) or an INI file standing in for
// it. `iniFile` empty selects the native registry.
class SettingsRegistry final : public Registry {
public:
    explicit SettingsRegistry(QString iniFile = {});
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

} // namespace vantu::app
