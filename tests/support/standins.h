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
