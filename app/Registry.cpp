#include "app/Registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace vantu::app {
namespace {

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
    QStringList parts = QString(path).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\').toLower();
}

QString ParentOf(const QString& normalPath)
{
    const qsizetype cut = normalPath.lastIndexOf(u'\\');
    return cut < 0 ? QString() : normalPath.left(cut);
}

QString ValueName(const QString& name)
{
    // The registry's default value; QSettings on Windows maps "Default" onto it.
    return name.isEmpty() ? QStringLiteral("Default") : name;
}

class MemoryKey final : public RegistryKey {
public:
    MemoryKey(MemoryRegistry::Key& key, bool writable) : key_(key), writable_(writable) {}

    bool ValueExists(const QString& name) const override
    {
        return key_.values.count(name.toLower()) != 0;
    }
    std::optional<QString> ReadString(const QString& name) const override
    {
        const auto it = key_.values.find(name.toLower());
        if (it == key_.values.end())
            return std::nullopt;
        return it->second.toString();
    }
    std::optional<qint32> ReadInteger(const QString& name) const override
    {
        const auto it = key_.values.find(name.toLower());
        if (it == key_.values.end())
            return std::nullopt;
        bool ok = false;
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
        if (!writable_ || key_.writeProtected)
            return false;
        key_.values[name.toLower()] = value;
        return true;
    }

    MemoryRegistry::Key& key_;
    bool writable_;
};

// A key opened through QSettings; `settings` already stands in the key's group.
class SettingsKey final : public RegistryKey {
public:
    SettingsKey(std::unique_ptr<QSettings> settings, bool writable, bool foldCase)
        : settings_(std::move(settings)), writable_(writable), foldCase_(foldCase)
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
    QString Key(const QString& name) const
    {
        return foldCase_ ? ValueName(name).toLower() : ValueName(name);
    }
    bool Write(const QString& name, const QVariant& value)
    {
        if (!writable_ || !settings_->isWritable())
            return false;
        settings_->setValue(Key(name), value);
        settings_->sync();
        return settings_->status() == QSettings::NoError;
    }

    std::unique_ptr<QSettings> settings_;
    bool writable_;
    bool foldCase_;
};

// In the INI stand-in a key exists once it holds this marker, so that empty keys exist too.
const QString kKeyMarker = QStringLiteral("__key__");

std::unique_ptr<Registry>& InstalledRegistry()
{
    static std::unique_ptr<Registry> installed;
    return installed;
}

} // namespace

bool MemoryRegistry::KeyExists(RegistryRoot root, const QString& path) const
{
    return keys_.count({int(root), NormalPath(path)}) != 0;
}

bool MemoryRegistry::CreateKey(RegistryRoot root, const QString& path)
{
    for (QString key = NormalPath(path); !key.isEmpty(); key = ParentOf(key))
        keys_.try_emplace({int(root), key});
    return true;
}

std::unique_ptr<RegistryKey> MemoryRegistry::OpenKey(RegistryRoot root, const QString& path,
                                                     RegistryAccess access, bool create)
{
    if (create && !KeyExists(root, path))
        CreateKey(root, path);
    const auto it = keys_.find({int(root), NormalPath(path)});
    if (it == keys_.end())
        return nullptr;
    return std::make_unique<MemoryKey>(it->second, access == RegistryAccess::ReadWrite);
}

void MemoryRegistry::SetWriteProtected(RegistryRoot root, const QString& path, bool isProtected)
{
    CreateKey(root, path);
    keys_[{int(root), NormalPath(path)}].writeProtected = isProtected;
}

std::optional<QVariant> MemoryRegistry::Value(RegistryRoot root, const QString& path,
                                              const QString& name) const
{
    const auto key = keys_.find({int(root), NormalPath(path)});
    if (key == keys_.end())
        return std::nullopt;
    const auto value = key->second.values.find(name.toLower());
    if (value == key->second.values.end())
        return std::nullopt;
    return value->second;
}

SettingsRegistry::SettingsRegistry(QString iniFile) : iniFile_(std::move(iniFile)) {}

bool SettingsRegistry::KeyExists(RegistryRoot root, const QString& path) const
{
    const QString key = NormalPath(path);
    if (iniFile_.isEmpty()) {
        // The native registry: look for the key among its parent's subkeys.
        QString parent = RootName(root);
        if (const QString up = ParentOf(key); !up.isEmpty())
            parent += u'\\' + up;
        QSettings settings(parent, QSettings::NativeFormat);
        const QString leaf = key.mid(key.lastIndexOf(u'\\') + 1);
        return settings.childGroups().contains(leaf, Qt::CaseInsensitive);
    }
    QSettings settings(iniFile_, QSettings::IniFormat);
    settings.beginGroup(RootName(root) + u'/' + QString(key).replace(u'\\', u'/'));
    return settings.contains(kKeyMarker);
}

bool SettingsRegistry::CreateKey(RegistryRoot root, const QString& path)
{
    const QString key = NormalPath(path);
    if (iniFile_.isEmpty()) {
        // Writing a value creates the key; the value itself is not kept.
        QSettings settings(RootName(root) + u'\\' + QString(path).replace(u'/', u'\\'),
                           QSettings::NativeFormat);
        if (!settings.isWritable())
            return false;
        settings.setValue(kKeyMarker, 1);
        settings.remove(kKeyMarker);
        settings.sync();
        return settings.status() == QSettings::NoError;
    }
    QSettings settings(iniFile_, QSettings::IniFormat);
    for (QString step = key; !step.isEmpty(); step = ParentOf(step))
        settings.setValue(
            RootName(root) + u'/' + QString(step).replace(u'\\', u'/') + u'/' + kKeyMarker, 1);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::unique_ptr<RegistryKey> SettingsRegistry::OpenKey(RegistryRoot root, const QString& path,
                                                       RegistryAccess access, bool create)
{
    if (!KeyExists(root, path) && !(create && CreateKey(root, path)))
        return nullptr;
    const bool writable = access == RegistryAccess::ReadWrite;
    if (iniFile_.isEmpty()) {
        auto settings = std::make_unique<QSettings>(
            RootName(root) + u'\\' + QString(path).replace(u'/', u'\\'), QSettings::NativeFormat);
        return std::make_unique<SettingsKey>(std::move(settings), writable, false);
    }
    auto settings = std::make_unique<QSettings>(iniFile_, QSettings::IniFormat);
    settings->beginGroup(RootName(root) + u'/' + NormalPath(path).replace(u'\\', u'/'));
    return std::make_unique<SettingsKey>(std::move(settings), writable, true);
}

Registry& CurrentRegistry()
{
    std::unique_ptr<Registry>& installed = InstalledRegistry();
    if (!installed) {
#ifdef _WIN32
        installed = std::make_unique<SettingsRegistry>();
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
    return std::exchange(InstalledRegistry(), std::move(registry));
}

ScopedRegistry::ScopedRegistry(std::unique_ptr<Registry> registry)
    : current_(registry.get()), previous_(SetRegistry(std::move(registry)))
{
}

ScopedRegistry::~ScopedRegistry()
{
    SetRegistry(std::move(previous_));
}

} // namespace vantu::app
