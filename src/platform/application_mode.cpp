/*
 * Runs the desktop helper to give an application its mode, but only when environment variables ask
 * for it and the helper lies below the host's folder. The same variable reader serves both checks.
 */
#include "platform/application_mode.h"

#include <shellapi.h>

#include "core/owner.h"
#include "core/paths.h"

namespace {

constexpr DWORD helperSucceeded = 3;

// An unset variable never matches, not even an empty `expected`.
bool variableHolds(const wchar_t* name, const wchar_t* expected) {
    CString text;
    return readEnvVar(text, name) && text == expected;
}

bool runHelper(const CString& path, const wchar_t* parameters, const CString& workingFolder) {
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    // Without SEE_MASK_NOCLOSEPROCESS there would be no process handle to wait on.
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOZONECHECKS;
    request.lpFile = path.GetString();
    request.lpParameters = parameters;
    request.lpDirectory = workingFolder.GetString();
    request.nShow = SW_SHOW;
    // The shell can succeed without starting a process, and then there is no exit code to judge.
    if (!ShellExecuteExW(&request) || !request.hProcess) {
        return false;
    }
    const OwnedHandle process(request.hProcess);
    WaitForSingleObject(process.get(), INFINITE);
    // Stays different from `helperSucceeded` if the exit code cannot be read.
    DWORD exitCode = MAXDWORD;
    GetExitCodeProcess(process.get(), &exitCode);
    return exitCode == helperSucceeded;
}

}  // namespace

int setApplicationMode(const std::wstring& code) {
    if (code.empty()) {
        return 0;
    }
    CString modeVariable;
    // A code of "ABC" reads TVQDesktopVevABCMode.
    modeVariable.Format(L"TVQDesktopVev%sMode", code.c_str());
    if (!variableHolds(modeVariable.GetString(), L"None")) {
        return 0;
    }
    const bool connected = variableHolds(L"TVQDesktopLauncherSwitchMode", L"1");

    CString hostFolder;
    CString hostName;
    if (!getModuleFolderAndName(hostFolder, hostName)) {
        return 0;
    }
    const CString helperFolder = appendPath(hostFolder, L"TVQDesktopHelper");
    const CString helperPath = appendPath(helperFolder, L"TVQDesktopHelper.exe");
    return fileExists(helperPath) &&
           runHelper(helperPath, connected ? L"-SetMode Connected" : L"-SetMode Desktop", helperFolder);
}

int readEnvVar(CString& text, const wchar_t* name) {
    // Another thread may change the variable between asking for its size and reading it.
    DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    while (size != 0) {
        wchar_t* const buffer = text.GetBuffer(size);
        // An answer of 0 means either an empty value or a failure. Only the last error tells them
        // apart, so it must be reset before the call.
        SetLastError(ERROR_SUCCESS);
        const DWORD answer = GetEnvironmentVariableW(name, buffer, size);
        if (answer == 0 && GetLastError() != ERROR_SUCCESS) {
            break;
        }
        // A successful read returns the length without the terminator: "None" needs size 5 and
        // answers 4. Had the value grown to "Connected" meanwhile, the answer would be 10, and the
        // loop retries with that size.
        if (answer < size) {
            return 1;
        }
        size = answer;
    }
    text.Empty();
    return 0;
}
