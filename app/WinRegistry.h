#pragma once
// The Windows registry through the plain Win32 API. Kept free of Qt so that it compiles with a
// Windows cross compiler alone (tools/check-windows.sh), without Qt built for Windows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vantu::app::win {

enum class Root { ClassesRoot, CurrentUser, LocalMachine };

// An open key. The empty value name is the key's unnamed default value; every other name,
// "Default" included, is a value of that name.
class Key {
public:
    // Null when the key is missing and `create` is false, or when it cannot be opened.
    // Paths may use either slash.
    static std::unique_ptr<Key> Open(Root root, const std::wstring& path, bool writable,
                                     bool create);
    ~Key();
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    bool ValueExists(const std::wstring& name) const;
    // Strings and numbers both read as text, as the settings store read them before.
    std::optional<std::wstring> ReadString(const std::wstring& name) const;
    std::optional<std::int32_t> ReadInteger(const std::wstring& name) const;
    bool WriteString(const std::wstring& name, const std::wstring& value);
    bool WriteInteger(const std::wstring& name, std::int32_t value);

private:
    Key(void* handle, bool writable) : handle_(handle), writable_(writable) {}
    void* handle_;
    bool writable_;
};

bool KeyExists(Root root, const std::wstring& path);
// Creates the key and its missing parents.
bool CreateKey(Root root, const std::wstring& path);

} // namespace vantu::app::win
