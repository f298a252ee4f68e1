/*
 * Loads the values of one registry key from both hives into two maps and answers lookups from
 * those maps alone. The machine's hive is read first, so a user's value replaces a machine's value
 * of the same name in the same map. Names are lower-cased both when stored and when looked up,
 * which is what makes them match. A write goes to the registry and then reloads both maps, while
 * the listing of subkeys bypasses them.
 */
#include "core/registry_settings.h"

#include <vector>

#include "core/registry_key.h"
#include "core/text.h"

namespace {

constexpr DWORD maxValueNameLength = 16383;

std::optional<std::wstring> readStringValue(HKEY key, const wchar_t* name) {
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    // Without a buffer this only fetches type and size. The second query accepts no more than that
    // size, so a value that grows in between comes out absent.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    return queryRegistryString(key, name, bytes);
}

std::optional<std::wstring> readExpandStringValue(HKEY key, const wchar_t* name) {
    const std::optional<std::wstring> text = readStringValue(key, name);
    // The measured size includes the terminator, so even an empty text gives 1, and 0 can only
    // mean failure.
    const DWORD size = text ? ExpandEnvironmentStringsW(text->c_str(), nullptr, 0) : 0;
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<wchar_t> expanded(size);
    const DWORD used = ExpandEnvironmentStringsW(text->c_str(), expanded.data(), size);
    // If a variable grew after the measuring, the needed size exceeds the buffer, and the value is
    // dropped rather than used incomplete.
    if (used == 0 || used > size) {
        return std::nullopt;
    }
    return expanded.data();
}

std::optional<DWORD> readDwordValue(HKEY key, const wchar_t* name) {
    DWORD type = REG_NONE;
    DWORD value = 0;  // A value stored with fewer than four bytes keeps zeros for the rest.
    DWORD bytes = sizeof value;
    // A value of more than four bytes does not fit, which makes the query fail and the value
    // absent.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_DWORD) {
        return std::nullopt;
    }
    return value;
}

void enumSubKeys(HKEY key, std::set<std::wstring>& names) {
    for (DWORD index = 0;; ++index) {
        std::array<wchar_t, MAX_PATH> name{};
        // Set again in each round, because the call replaces it with the length of the name it
        // found.
        DWORD length = MAX_PATH;
        FILETIME lastWrite{};
        // Running past the last subkey ends the loop here; another error does so too, keeping the
        // names found so far.
        if (RegEnumKeyExW(key, index, name.data(), &length, nullptr, nullptr, nullptr, &lastWrite) !=
            ERROR_SUCCESS) {
            return;
        }
        names.insert(toLowerW(name.data()));
    }
}

template <class Value>
void store(std::map<std::wstring, Value>& values, const wchar_t* name, std::optional<Value> value) {
    // An unreadable value is skipped, so it does not remove one of the same name that the
    // machine's hive has already supplied.
    if (value) {
        values.insert_or_assign(toLowerW(name), std::move(*value));
    }
}

template <class Value>
std::optional<Value> lookUp(const std::map<std::wstring, Value>& values, const std::wstring& name) {
    const auto entry = values.find(toLowerW(name));
    return entry == values.end() ? std::nullopt : std::optional(entry->second);
}

}  // namespace

HKEY rootForScope(unsigned scope) {
    return scope == 1 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

tvSecRegistrySettings_c::tvSecRegistrySettings_c(const std::wstring& keyPath, DWORD viewFlags)
    : keyPath(keyPath), viewFlags(viewFlags) {
    load();
}

std::optional<std::wstring> tvSecRegistrySettings_c::getString(const std::wstring& name) const {
    return lookUp(strings, name);
}

std::optional<DWORD> tvSecRegistrySettings_c::getDword(const std::wstring& name) const {
    return lookUp(dwords, name);
}

bool tvSecRegistrySettings_c::setString(const std::wstring& name, const std::wstring& value, unsigned scope) {
    OwnedKey key;
    // Creates the key when it does not exist yet, so a first write needs no preparation.
    if (RegCreateKeyExW(rootForScope(scope), keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const auto* data = reinterpret_cast<const BYTE*>(value.c_str());
    // The size counts the terminator: "ab" takes (2 + 1) * 2 = 6 bytes. Without it,
    // queryRegistryString would refuse the text when it is read back.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, data, bytes) != ERROR_SUCCESS) {
        return false;
    }
    key.close();
    // Reading everything again keeps the order of the hives: a string written with scope 1 stays
    // hidden behind the user's string of the same name.
    load();
    return true;
}

bool tvSecRegistrySettings_c::setString(const std::wstring& name, const std::wstring& value) {
    return setString(name, value, 0);
}

std::set<std::wstring> tvSecRegistrySettings_c::getSubKeyNames() const {
    // A subkey found in both hives appears once, whatever its case in each.
    std::set<std::wstring> names;
    for (HKEY hive : settingsHives()) {
        if (const OwnedKey key = openRegistryKey(hive, keyPath.c_str(), viewFlags)) {
            enumSubKeys(key.get(), names);
        }
    }
    return names;
}

void tvSecRegistrySettings_c::load() {
    // Emptied first, so that values deleted from the registry since the last load disappear here
    // too.
    strings.clear();
    dwords.clear();
    for (HKEY hive : settingsHives()) {
        if (const OwnedKey key = openRegistryKey(hive, keyPath.c_str(), viewFlags)) {
            enumValues(key.get(), dwords, strings);
        }
    }
}

void tvSecRegistrySettings_c::enumValues(HKEY key, Dwords& dwords, Strings& strings) {
    DWORD count = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS ||
        count == 0) {
        return;
    }
    std::vector<wchar_t> buffer(maxValueNameLength + 1);
    wchar_t* const name = buffer.data();
    for (DWORD index = 0; index < count; ++index) {
        DWORD length = maxValueNameLength;
        DWORD type = REG_NONE;
        if (RegEnumValueW(key, index, name, &length, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) {
            // One value that cannot be listed does not stop the others from being read.
            continue;
        }
        // The enumeration supplies only name and type; the data is queried by name afterwards.
        // Values of other types are ignored.
        if (type == REG_SZ) {
            store(strings, name, readStringValue(key, name));
        } else if (type == REG_EXPAND_SZ) {
            store(strings, name, readExpandStringValue(key, name));
        } else if (type == REG_DWORD) {
            store(dwords, name, readDwordValue(key, name));
        }
    }
}
