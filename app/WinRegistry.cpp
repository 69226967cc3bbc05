/*
 * Wraps the Windows registry calls behind Key and two free functions, built only on Windows.
 * Key::Open turns a root and a path into an open handle that the Key closes when destroyed; a
 * failed writable open falls back to read-only, and the Key then refuses writes itself. Values are
 * read as text, and integers are parsed from that text.
 */
#include "app/WinRegistry.h"

#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace vantu::app::win {
namespace {

HKEY RootHandle(Root root)
{
    switch (root) {
    case Root::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case Root::CurrentUser:
        return HKEY_CURRENT_USER;
    case Root::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    }
    // Reached only for a value outside the enumeration; such a root falls back to the current
    // user.
    return HKEY_CURRENT_USER;
}

// The registry takes backslashes only and no separator at either end.
std::wstring NativePath(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const auto first = path.find_first_not_of(L'\\');
    if (first == std::wstring::npos)
        return {};
    const auto last = path.find_last_not_of(L'\\');
    // Example: "/A/B/" becomes "\A\B\" and then "A\B"; a path made only of separators becomes
    // empty.
    return path.substr(first, last - first + 1);
}

HKEY Handle(void* handle)
{
    return static_cast<HKEY>(handle);
}

} // namespace

std::unique_ptr<Key> Key::Open(Root root, const std::wstring& path, bool writable, bool create)
{
    const std::wstring native = NativePath(path);
    // Write access also asks for read access, so a writable key can be read too.
    const REGSAM access = writable ? KEY_READ | KEY_WRITE : KEY_READ;
    HKEY handle = nullptr;
    LSTATUS status;
    if (create)
        status = RegCreateKeyExW(RootHandle(root), native.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, access, nullptr, &handle, nullptr);
    else
        status = RegOpenKeyExW(RootHandle(root), native.c_str(), 0, access, &handle);
    if (status != ERROR_SUCCESS && writable && !create) {
        // A protected key still opens for reading; its writes are then refused one by one,
        // as they are for a key opened read-only.
        status = RegOpenKeyExW(RootHandle(root), native.c_str(), 0, KEY_READ, &handle);
        writable = false;
    }
    if (status != ERROR_SUCCESS)
        return nullptr;
    return std::unique_ptr<Key>(new Key(handle, writable));
}

Key::~Key()
{
    RegCloseKey(Handle(handle_));
}

bool Key::ValueExists(const std::wstring& name) const
{
    // Every out-parameter is null: only whether the value can be queried matters.
    return RegQueryValueExW(Handle(handle_), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::optional<std::wstring> Key::ReadString(const std::wstring& name) const
{
    DWORD type = 0;
    DWORD size = 0;
    // This first query reads only the type and the byte size.
    if (RegQueryValueExW(Handle(handle_), name.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    if (type == REG_DWORD) {
        DWORD number = 0;
        size = sizeof number;
        if (RegQueryValueExW(Handle(handle_), name.c_str(), nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS)
            return std::nullopt;
        // The DWORD is read as signed, so a negative value written by WriteInteger reads back as
        // written, e.g. "-1".
        return std::to_wstring(static_cast<std::int32_t>(number));
    }
    // Any other type, such as binary or multi-string, reads as absent.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::nullopt;
    // One extra zeroed character guarantees a terminator even when the stored bytes lack one.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(Handle(handle_), name.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Stored strings need not end in a terminator.
    return std::wstring(text.data(), wcsnlen(text.data(), text.size()));
}

std::optional<std::int32_t> Key::ReadInteger(const std::wstring& name) const
{
    const std::optional<std::wstring> text = ReadString(name);
    if (!text || text->empty())
        return std::nullopt;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text->c_str(), &end, 10);
    // The whole text must be a decimal number: "12" gives 12, while "12a" stops at the a and gives
    // nothing.
    if (*end != L'\0')
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool Key::WriteString(const std::wstring& name, const std::wstring& value)
{
    if (!writable_)
        return false;
    // The size counts the terminator, which REG_SZ data stores.
    const DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(Handle(handle_), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), size) == ERROR_SUCCESS;
}

bool Key::WriteInteger(const std::wstring& name, std::int32_t value)
{
    if (!writable_)
        return false;
    // A negative number is stored as its two's-complement bit pattern, which ReadString turns back
    // into the signed value.
    const DWORD number = static_cast<DWORD>(value);
    return RegSetValueExW(Handle(handle_), name.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&number), sizeof number) == ERROR_SUCCESS;
}

bool KeyExists(Root root, const std::wstring& path)
{
    HKEY handle = nullptr;
    // Opening read-only is enough to prove the key exists; the handle is closed right away.
    if (RegOpenKeyExW(RootHandle(root), NativePath(path).c_str(), 0, KEY_READ, &handle) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

bool CreateKey(Root root, const std::wstring& path)
{
    HKEY handle = nullptr;
    // Creating an existing key just opens it, so this also succeeds when the key is already there.
    if (RegCreateKeyExW(RootHandle(root), NativePath(path).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

} // namespace vantu::app::win

#endif
