/*
 * Checks a snapshot of one registry key that merges the machine's and the user's values. Values
 * are read when the settings object is made and again after a successful setString, while the
 * names of subkeys are read at each request. Strings and DWORDs are looked up separately, so a
 * name may have one of each. Except in the last test, the keys are written to private hives
 * instead of the real registry.
 */
#include "core/registry_settings.h"

#include <gmock/gmock.h>
#include <malloc.h>

#include "core/registry_key.h"
#include "support/import_hook.h"
#include "support/sandbox.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::wstring key = L"Software\\Settings";

tvSecRegistrySettings_c readKey() {
    return {key, KEY_WOW64_64KEY};
}

}  // namespace

TEST(RegistrySettings, TheUsersValueReplacesTheMachinesOfTheSameKindWhateverItsCase) {
    setValue(HKEY_LOCAL_MACHINE, key, L"Path", L"C:\\A");
    // REG_EXPAND_SZ counts as the same kind as REG_SZ, so this replaces the machine's string
    // although type and case differ.
    setValue(HKEY_CURRENT_USER, key, L"PATH", L"C:\\B", REG_EXPAND_SZ);
    setValue(HKEY_LOCAL_MACHINE, key, L"Count", 1);
    setValue(HKEY_CURRENT_USER, key, L"count", 2);
    setValue(HKEY_LOCAL_MACHINE, key, L"Mixed", L"text");
    // Another kind than the machine's text, so it does not hide it: both can be read under the one
    // name.
    setValue(HKEY_CURRENT_USER, key, L"Mixed", 3);
    setValue(HKEY_LOCAL_MACHINE, key, L"", L"default");

    const tvSecRegistrySettings_c settings = readKey();
    // Written after the snapshot was taken, so the lookups below must not see it.
    setValue(HKEY_CURRENT_USER, key, L"Path", L"changed after the snapshot");

    EXPECT_EQ(settings.getString(L"pAth"), L"C:\\B");
    EXPECT_EQ(settings.getDword(L"COUNT"), 2U);
    EXPECT_EQ(settings.getString(L"Mixed"), L"text");
    EXPECT_EQ(settings.getDword(L"Mixed"), 3U);
    EXPECT_EQ(settings.getString(L""), L"default");
    EXPECT_EQ(settings.getString(L"Count"), std::nullopt);
}

TEST(RegistrySettings, OnlyWellFormedStringsAndDwordsAreTaken) {
    SetEnvironmentVariableW(L"V", L"expanded");
    // The bytes are little-endian UTF-16. Text ends at the first NUL, and a string without a
    // terminator or with an odd number of bytes is refused. A DWORD of two bytes, 1 and 2, is
    // filled up with zeros to 0x0201, but one of eight bytes is refused. A row that leaves out
    // text or number expects that lookup to find nothing.
    const struct {
        const wchar_t* name;
        DWORD type;
        std::string bytes;
        std::optional<std::wstring> text = {};
        std::optional<DWORD> number = {};
    } cases[] = {
        {L"empty", REG_SZ, "", L""},
        {L"inner NUL", REG_SZ, "a\0\0\0b\0\0\0"s, L"a"},
        {L"unterminated", REG_SZ, "a\0b\0"s},
        {L"odd", REG_SZ, "a\0\0\0\0"s},
        {L"not expanded", REG_SZ, "%\0V\0%\0\0\0"s, L"%V%"},
        {L"expanded", REG_EXPAND_SZ, "%\0V\0%\0\0\0"s, L"expanded"},
        {L"binary", REG_BINARY, "a\0\0\0"s},
        {L"multi", REG_MULTI_SZ, "a\0\0\0\0\0"s},
        {L"qword", REG_QWORD, "\1\0\0\0\0\0\0\0"s},
        {L"big-endian", REG_DWORD_BIG_ENDIAN, "\0\0\0\1"s},
        {L"short dword", REG_DWORD, "\1\2", {}, 0x0201},
        {L"long dword", REG_DWORD, "\1\0\0\0\0\0\0\0"s},
    };
    for (const auto& value : cases) {
        setRawValue(HKEY_CURRENT_USER, key, value.name, value.type, value.bytes);
    }
    const tvSecRegistrySettings_c settings = readKey();
    for (const auto& value : cases) {
        EXPECT_EQ(settings.getString(value.name), value.text) << value.name;
        EXPECT_EQ(settings.getDword(value.name), value.number) << value.name;
    }
}

TEST(RegistrySettings, NeverOverstatesItsBufferForAnOddSizedString) {
    // Five bytes are no whole number of characters: room for 5 / 2 = 2 of them is only 4 bytes,
    // and a stated size of 5 would then let the read run past the end.
    setRawValue(HKEY_CURRENT_USER, key, L"odd", REG_SZ, "a\0b\0c"s);
    int reads = 0;
    const auto spy =
        HOOK(nullptr, RegQueryValueExW,
             [&](auto real, HKEY from, auto name, auto reserved, auto type, BYTE* data, DWORD* size) {
                 // A call without a buffer only asks for the size, so there is nothing to compare.
                 if (data) {
                     ++reads;
                     EXPECT_GE(_msize(data), *size);
                 }
                 return real(from, name, reserved, type, data, size);
             });
    EXPECT_EQ(readKey().getString(L"odd"), std::nullopt);
    // Proves that the check above has run at all, and that the refused value was not read twice.
    EXPECT_EQ(reads, 1);
}

TEST(RegistrySettings, SubKeysAreTheLowerCasedUnionOfBothHivesReadAnew) {
    // Made before any subkey exists, so the names found later cannot come from the snapshot.
    const tvSecRegistrySettings_c settings = readKey();
    EXPECT_THAT(settings.getSubKeyNames(), IsEmpty());

    for (const wchar_t* name : {L"\\Beta", L"\\aa", L"\\Gamma5"}) {
        setValue(HKEY_LOCAL_MACHINE, key + name, L"", 1);
    }
    for (const wchar_t* name : {L"\\AA", L"\\d"}) {
        setValue(HKEY_CURRENT_USER, key + name, L"", 1);
    }
    // "aa" and "AA" from the two hives become one entry, and the names come back sorted.
    EXPECT_THAT(settings.getSubKeyNames(), ElementsAre(L"aa", L"beta", L"d", L"gamma5"));
}

TEST(RegistrySettings, WritesIntoTheHiveOfTheScopeAndReloads) {
    // Reads the hive directly, past the settings object, to show where a value was really written.
    const auto stored = [](HKEY hive) {
        return queryRegistryString(openRegistryKey(hive, key.c_str()).get(), L"Name", 100);
    };
    tvSecRegistrySettings_c settings = readKey();
    EXPECT_TRUE(settings.setString(L"Name", L"user"));
    EXPECT_TRUE(settings.setString(L"Name", L"machine", 1));
    EXPECT_EQ(stored(HKEY_LOCAL_MACHINE), L"machine");
    // The machine's value was written last, but the user's still wins after the reload.
    EXPECT_EQ(settings.getString(L"name"), L"user");

    // Scope 1 means the machine; 2, like the default, goes to the user's hive.
    EXPECT_TRUE(settings.setString(L"Name", L"any other scope", 2));
    EXPECT_EQ(stored(HKEY_CURRENT_USER), L"any other scope");

    // Changes the value behind the object's back. The refused write must not reload, so the lookup
    // below still gives the older text.
    setValue(HKEY_CURRENT_USER, key, L"Name", L"not seen without a reload");
    const auto refused = FAIL_CALLS(nullptr, RegSetValueExW, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(settings.setString(L"Name", L"refused"));
    EXPECT_EQ(settings.getString(L"name"), L"any other scope");
}

TEST(RegistrySettings, ReadsTheViewThatItIsGiven) {
    // The private hives have only one view.
    useRealRegistry();
    // The process id keeps runs at the same time from sharing a key, which matters in the real
    // registry.
    const std::wstring name = L"tvsecwrap views " + std::to_wstring(GetCurrentProcessId());
    const std::wstring in32BitView = L"Software\\Wow6432Node\\" + name;
    setValue(HKEY_LOCAL_MACHINE, in32BitView, L"Path", L"32");

    // The 32-bit view redirects Software to Software\\Wow6432Node, where the value was written;
    // the 64-bit view looks in Software itself and finds nothing.
    EXPECT_EQ(tvSecRegistrySettings_c(L"Software\\" + name, KEY_WOW64_32KEY).getString(L"Path"), L"32");
    EXPECT_EQ(tvSecRegistrySettings_c(L"Software\\" + name, KEY_WOW64_64KEY).getString(L"Path"),
              std::nullopt);
    // This key is in the real registry, so the test has to remove it itself.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, in32BitView.c_str());
}
