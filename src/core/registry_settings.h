#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <set>
#include <string>

// Scope 1 is the machine's hive; every other scope is the current user's.
HKEY rootForScope(unsigned scope);

// A snapshot of one key's string and DWORD values, the current user's over the machine's. Names are
// compared without regard to case. Whatever cannot be read is simply absent.
class tvSecRegistrySettings_c {
public:
    // `viewFlags` is KEY_WOW64_64KEY, KEY_WOW64_32KEY or 0.
    tvSecRegistrySettings_c(const std::wstring& keyPath, DWORD viewFlags);
    tvSecRegistrySettings_c(const tvSecRegistrySettings_c&) = default;
    tvSecRegistrySettings_c& operator=(const tvSecRegistrySettings_c&) = default;
    virtual ~tvSecRegistrySettings_c() = default;

    virtual std::optional<std::wstring> getString(const std::wstring& name) const;
    std::optional<DWORD> getDword(const std::wstring& name) const;

    // Writes a REG_SZ value in the library's own registry view, then takes a new snapshot.
    virtual bool setString(const std::wstring& name, const std::wstring& value, unsigned scope);
    virtual bool setString(const std::wstring& name, const std::wstring& value);

    // Lower-cased, from both hives, and read anew on every call.
    std::set<std::wstring> getSubKeyNames() const;

private:
    using Strings = std::map<std::wstring, std::wstring>;
    using Dwords = std::map<std::wstring, DWORD>;

    void load();
    static void enumValues(HKEY key, Dwords& dwords, Strings& strings);

    Strings strings;
    Dwords dwords;
    // Always empty: a write goes straight to the registry.
    Strings pendingStrings;
    Dwords pendingDwords;
    std::wstring keyPath;
    DWORD viewFlags;
};
