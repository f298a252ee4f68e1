#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// What keeps the tests of one run apart: while it lives, the process has an empty scratch folder, a journal
// for the stand-ins, and empty private hives in place of HKLM, HKCU and HKCR. main() makes one.
class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    ~Sandbox();

private:
    std::wstring hivesKey;
    bool ownsScratch;
};

// Gives the process the real hives back, for the rest of the test.
void useRealRegistry();

// Makes a subfolder the scratch folder, with a journal of its own.
void moveScratchTo(std::wstring_view subfolder);

// A path in the scratch folder, or in the build folder.
std::wstring scratch(std::wstring_view relative);
std::wstring built(std::wstring_view relative);

// These make the folders on the way, and return the path. `makeFile` makes a folder of a path that ends with
// a backslash.
std::wstring makeFile(const std::wstring& path, std::string_view content = {});
std::wstring copyFile(const std::wstring& source, const std::wstring& path);

void setRawValue(HKEY root, const std::wstring& key, const wchar_t* name, DWORD type, std::string bytes);
void setValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text,
              DWORD type = REG_SZ);
void setValue(HKEY root, const std::wstring& key, const wchar_t* name, DWORD number);
