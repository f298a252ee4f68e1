/*
 * Points the predefined registry hives at private keys, and keeps the scratch and build folders in
 * environment variables, which the path helpers look up at each call. A process that inherits a
 * scratch folder uses it and leaves it in place; only one that finds none sets it up and removes
 * scratch files at the end. The registry keys are separate for each process in both cases. The
 * sandbox must therefore exist before a helper asks for a path or writes a value.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/owner.h"
#include "core/paths.h"
#include "standins/script.h"

namespace fs = std::filesystem;

namespace {

// A host that a test starts inherits both folders through these.
constexpr wchar_t scratchVariable[] = L"TEST_SCRATCH_FOLDER";
constexpr wchar_t buildVariable[] = L"TEST_BUILD_FOLDER";

// HKEY_CURRENT_USER has to stay last. The private keys are created under it, and once it is
// overridden, further keys would land inside the private user hive.
const std::pair<HKEY, const wchar_t*> hives[] = {
    {HKEY_LOCAL_MACHINE, L"\\machine"}, {HKEY_CLASSES_ROOT, L"\\classes"}, {HKEY_CURRENT_USER, L"\\user"}};

OwnedKey createKey(HKEY root, const std::wstring& path) {
    OwnedKey key;
    EXPECT_EQ(RegCreateKeyW(root, path.c_str(), key.put()), ERROR_SUCCESS) << path;
    return key;
}

void setScratch(const std::wstring& folder) {
    SetEnvironmentVariableW(scratchVariable, folder.c_str());
    // scratch() reads the variable set just above, so the journal lands in the new folder. Writing
    // no content leaves an empty journal there.
    SetEnvironmentVariableW(L"STANDIN_JOURNAL", makeFile(scratch(L"journal.txt")).c_str());
}

}  // namespace

// ownsScratch is settled before the body sets the variable; afterwards the folder would look
// inherited.
Sandbox::Sandbox() : ownsScratch(!standin::setting(scratchVariable)) {
    const std::wstring name =
        L"tvsecwrap " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());

    if (ownsScratch) {
        const fs::path testProgram = getModulePath(nullptr).GetString();
        // Going up twice drops the program's name and its folder: C:\\b\\tests\\t.exe gives C:\\b.
        SetEnvironmentVariableW(buildVariable, testProgram.parent_path().parent_path().c_str());
        setScratch(fs::temp_directory_path() / name);
    }

    hivesKey = L"Software\\" + name;
    for (const auto& [hive, subKey] : hives) {
        // The temporary key closes after this statement. The override stays, as Windows holds its
        // own reference to the key.
        EXPECT_EQ(RegOverridePredefKey(hive, createKey(HKEY_CURRENT_USER, hivesKey + subKey).get()), 0);
    }
}

Sandbox::~Sandbox() {
    // hivesKey is a path in the real user hive, so the overrides must go first. Otherwise the
    // deletion would look for it inside the private hive.
    useRealRegistry();
    RegDeleteTreeW(HKEY_CURRENT_USER, hivesKey.c_str());
    if (ownsScratch) {
        // With an error code, a file that is still open does not throw out of the destructor,
        // which would end the process.
        std::error_code stillInUse;
        fs::remove_all(scratch(L""), stillInUse);
    }
}

void useRealRegistry() {
    for (const auto& [hive, subKey] : hives) {
        RegOverridePredefKey(hive, nullptr);
    }
}

void moveScratchTo(std::wstring_view subfolder) {
    // The subfolder is resolved against the present scratch folder, so moves nest: from D:\\s,
    // moving to a and then to b ends in D:\\s\\a\\b.
    setScratch(scratch(subfolder));
}

std::wstring scratch(std::wstring_view relative) {
    return standin::setting(scratchVariable).value().append(L"\\").append(relative);
}

std::wstring built(std::wstring_view relative) {
    return standin::setting(buildVariable).value().append(L"\\").append(relative);
}

std::wstring makeFile(const std::wstring& path, std::string_view content) {
    fs::create_directories(fs::path(path).parent_path());
    if (!path.ends_with(L'\\')) {
        EXPECT_TRUE(std::ofstream(fs::path(path), std::ios::binary) << content) << path;
    }
    return path;
}

std::wstring copyFile(const std::wstring& source, const std::wstring& path) {
    fs::create_directories(fs::path(path).parent_path());
    // FALSE lets the copy replace an existing file, so a test may install over an earlier copy.
    EXPECT_TRUE(CopyFileW(source.c_str(), path.c_str(), FALSE)) << source << " to " << path;
    return path;
}

void setRawValue(HKEY root, const std::wstring& key, const wchar_t* name, DWORD type, std::string bytes) {
    // Taken before the marker is appended, so that the marker follows the data in memory but is
    // not stored.
    const auto size = static_cast<DWORD>(bytes.size());
    // The registry would take a NUL that happens to follow the data for a forgotten terminator.
    bytes += "!!";
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    EXPECT_EQ(RegSetValueExW(createKey(root, key).get(), name, 0, type, data, size), ERROR_SUCCESS);
}

void setValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text, DWORD type) {
    const auto* bytes = reinterpret_cast<const char*>(text.c_str());
    // The stored size includes the terminating NUL: L"ab" takes 6 bytes.
    setRawValue(root, key, name, type, {bytes, (text.size() + 1) * sizeof(wchar_t)});
}

void setValue(HKEY root, const std::wstring& key, const wchar_t* name, DWORD number) {
    setRawValue(root, key, name, REG_DWORD, {reinterpret_cast<const char*>(&number), sizeof number});
}
