// Stands in for each of the platform's programs, copied under that program's name. It records how it was
// started, and then does as it is told:
//
//   STANDIN_LEAVE_CHILD  an event's name: start a child that holds the output pipe and waits for that event
//   STANDIN_WAIT_FOR     an event's name: wait for it before going on
//   STANDIN_OUTPUT       a file whose bytes are written, in place of "ok"
//   STANDIN_TO_ERROR     when set, write to standard error instead of standard output
//   STANDIN_EXIT_CODE    the exit code, 0 by default

#include <windows.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "standins/script.h"

namespace {

using standin::setting;

std::wstring ownPath() {
    std::array<wchar_t, 4096> path{};
    GetModuleFileNameW(nullptr, path.data(), path.size());
    return path.data();
}

void recordStart() {
    std::array<wchar_t, MAX_PATH> folder{};
    GetCurrentDirectoryW(folder.size(), folder.data());
    STARTUPINFOW startup{};
    GetStartupInfoW(&startup);

    std::wstring lines = L"started: " + ownPath();
    lines += L"\n  command line: " + std::wstring(GetCommandLineW());
    lines += L"\n  working folder: " + std::wstring(folder.data());
    lines += L"\n  show command: " + std::to_wstring(startup.wShowWindow);

    // Only the platform's variables: the rest of the environment is the user's, and may hold secrets.
    wchar_t* const environment = GetEnvironmentStringsW();
    for (std::wstring_view entry = environment; !entry.empty(); entry = entry.data() + entry.size() + 1) {
        if (entry.starts_with(L"TVQ")) {
            lines.append(L"\n  ").append(entry);
        }
    }
    FreeEnvironmentStringsW(environment);
    standin::record(lines);
}

void leaveChild(const std::wstring& event) {
    for (const wchar_t* name : {L"STANDIN_LEAVE_CHILD", L"STANDIN_OUTPUT", L"STANDIN_JOURNAL"}) {
        SetEnvironmentVariableW(name, nullptr);
    }
    SetEnvironmentVariableW(L"STANDIN_WAIT_FOR", event.c_str());
    STARTUPINFOW startup{};
    GetStartupInfoW(&startup);
    PROCESS_INFORMATION child{};
    CreateProcessW(ownPath().c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
}

bool isCaptured() {
    STARTUPINFOW startup{};
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESTDHANDLES) != 0;
}

// Fails when the reader has gone away.
bool write(const std::optional<std::wstring>& file) {
    HANDLE stream = GetStdHandle(setting(L"STANDIN_TO_ERROR") ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // Started without a pipe, it might be writing to the terminal of whoever runs the demo.
    if (!isCaptured()) {
        return true;
    }
    DWORD count = 0;
    if (!file) {
        WriteFile(stream, "ok", 2, &count, nullptr);
        return true;
    }
    HANDLE source =
        CreateFileW(file->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::array<char, 3000> piece{};
    while (ReadFile(source, piece.data(), piece.size(), &count, nullptr) && count != 0) {
        if (!WriteFile(stream, piece.data(), count, &count, nullptr)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
    recordStart();
    const std::optional<std::wstring> output = setting(L"STANDIN_OUTPUT");
    if (const auto child = setting(L"STANDIN_LEAVE_CHILD")) {
        leaveChild(*child);
    } else if (const auto event = setting(L"STANDIN_WAIT_FOR")) {
        WaitForSingleObject(OpenEventW(SYNCHRONIZE, FALSE, event->c_str()), INFINITE);
    }
    return write(output) ? _wtoi(setting(L"STANDIN_EXIT_CODE").value_or(L"0").c_str()) : EXIT_FAILURE;
}
