#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/owner.h"

// The hives that hold settings, in the order of reading: what the user has set replaces the machine's.
inline std::array<HKEY, 2> settingsHives() {
    return {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
}

// Opens a key for reading. Holds nothing when the key is missing or access is refused.
OwnedKey openRegistryKey(HKEY root, const wchar_t* path, DWORD viewFlags = 0);

// The text of a REG_SZ or REG_EXPAND_SZ value up to its first NUL, unexpanded. Absent when the value is
// missing, of another type, larger than `maxBytes`, or not a whole number of characters ending in NUL.
std::optional<std::wstring> queryRegistryString(HKEY key, const wchar_t* name, DWORD maxBytes);
