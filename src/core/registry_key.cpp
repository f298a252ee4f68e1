/*
 * Opens keys and reads text values, checking the bytes that come back, because the registry stores
 * them without making sure that they form a terminated text.
 */
#include "core/registry_key.h"

#include <vector>

OwnedKey openRegistryKey(HKEY root, const wchar_t* path, DWORD viewFlags) {
    HKEY key = nullptr;
    return OwnedKey(RegOpenKeyExW(root, path, 0, KEY_READ | viewFlags, &key) == ERROR_SUCCESS ? key
                                                                                              : nullptr);
}

std::optional<std::wstring> queryRegistryString(HKEY key, const wchar_t* name, DWORD maxBytes) {
    // The extra character makes room for an odd last byte, and ends the text of an empty value.
    std::vector<wchar_t> data(maxBytes / sizeof(wchar_t) + 1);
    DWORD type = REG_NONE;
    DWORD bytes = maxBytes;
    const LSTATUS status =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    // For example, 6 bytes need a NUL at index 2, 5 bytes are refused for their half character,
    // and 0 bytes pass as the empty text.
    if (bytes % sizeof(wchar_t) != 0 || (bytes != 0 && data[bytes / sizeof(wchar_t) - 1] != L'\0')) {
        return std::nullopt;
    }
    return data.data();
}
