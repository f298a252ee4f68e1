#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/owner.h"

// Copies the stand-in program to `path`, and returns that.
std::wstring installProgram(const std::wstring& path);

// Installs "KLVStart.exe" and "TVQDesktopLauncher.exe" in a folder of the scratch folder, and returns its
// path.
std::wstring installLauncher(const std::wstring& folder);

inline const std::wstring launcherKey = L"Software\\Quorrin Lendra\\TVQConnectors\\TVQDesktopLauncher";
inline const std::wstring mediaKey = L"Software\\Quorrin Lendra\\K5_Common\\TARVIK";
inline const std::wstring updaterKey = L"Software\\Tarvik\\IM";

// Registers the product's media, with the launcher in it, and returns the folder of its programs.
std::wstring installMedia();

inline const std::wstring switchKey = L"SOFTWARE\\Tarvik\\TARVIK 2026\\General";
inline const std::wstring comServerKey = L"CLSID\\{69EF7FA2-6705-47CF-AA78-2E4264D24EB3}\\InprocServer32";

// Copies the stand-in login client into a folder of the scratch folder, and returns its path.
std::wstring installLoginClient(const std::wstring& folder = L"P\\A\\B");

// Selects the login client and installs it beside the library.
void useLoginClient();

// Installs the stand-in COM login manager, which is the back end unless the client is selected.
void useComLoginManager();

// Makes one call of the login services fail from now on, or none. The client throws a loginManagerException
// with the code, or without one something else.
void failCall(const wchar_t* call, std::optional<int> errorCode = {});

// The bytes that started programs write from now on, and the code that they exit with.
void scriptProgram(const std::string& output, int exitCode = 0);

// The lines that the stand-ins have recorded since the last call.
std::vector<std::wstring> takeJournal();

// How a stand-in program was started.
struct Start {
    std::wstring program;
    std::wstring commandLine;
    std::wstring workingFolder;
    int showCommand = -1;
    std::map<std::wstring, std::wstring> variables;
};

// The one start since the journal was last taken. Waits for it, as not every caller waits for its program.
Start takeStart();

// An event that started programs wait for, named to them in `variable`. It opens at the latest when it dies.
class Gate {
public:
    explicit Gate(const wchar_t* variable = L"STANDIN_WAIT_FOR");
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate();

    void open() const { SetEvent(event.get()); }

private:
    const wchar_t* variable;
    OwnedHandle event;
};
