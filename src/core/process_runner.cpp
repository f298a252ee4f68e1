#include "core/process_runner.h"

#include <algorithm>
#include <new>

#include "core/owner.h"

namespace {

constexpr int noExitCode = -1;
constexpr size_t maxCommandLineLength = 32766;

// Holds nothing when the process did not start.
OwnedHandle startProcess(const wchar_t* commandLine, const wchar_t* workingFolder, int showWindow,
                         HANDLE stdOutput, HANDLE stdInput, HANDLE stdError) {
    // Windows refuses a longer one itself; Wine would start a piece of it.
    if (std::wcslen(commandLine) > maxCommandLineLength) {
        return {};
    }
    std::wstring writableCommandLine;
    try {
        writableCommandLine = commandLine;
    } catch (const std::bad_alloc&) {
        return {};
    }

    const bool redirected = stdOutput || stdInput || stdError;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | (redirected ? STARTF_USESTDHANDLES : 0);
    startup.wShowWindow = showWindow ? SW_SHOWNORMAL : SW_HIDE;
    startup.hStdOutput = stdOutput;
    startup.hStdInput = stdInput;
    startup.hStdError = stdError;

    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, writableCommandLine.data(), nullptr, nullptr, redirected, 0, nullptr,
                        workingFolder, &startup, &started)) {
        return {};
    }
    CloseHandle(started.hThread);
    return OwnedHandle(started.hProcess);
}

int exitCodeOf(HANDLE process) {
    DWORD code = 0;
    return GetExitCodeProcess(process, &code) && code != STILL_ACTIVE ? static_cast<int>(code) : noExitCode;
}

bool duplicate(const OwnedHandle& source, bool inheritable, OwnedHandle& copy) {
    HANDLE self = GetCurrentProcess();
    return DuplicateHandle(self, source.get(), self, copy.put(), 0, inheritable, DUPLICATE_SAME_ACCESS);
}

// Reads a pipe, keeping the beginning of what comes and dropping the rest.
class PipeReader {
public:
    explicit PipeReader(HANDLE pipe) : pipe(pipe) {}

    // Keeps the pipe empty until the process ends, so that it never blocks on a write for good.
    //
    // An anonymous pipe cannot be waited on together with the process, so it is looked at between waits
    // that grow while it stays empty. The end of the process cuts such a wait short.
    void drainUntilExit(HANDLE process) {
        constexpr DWORD longestWaitMs = 100;
        DWORD waitMs = 1;
        while (WaitForSingleObject(process, waitMs) == WAIT_TIMEOUT) {
            waitMs = readIfReady() ? 0 : std::min(waitMs * 2 + 1, longestWaitMs);
        }
    }

    // Takes what the ended process left. A process that it started may still hold the pipe, so this blocks
    // only when nothing has come at all. Returns whether anything has.
    bool finish() {
        if (length == 0) {
            return read();
        }
        if (length < limit) {
            readIfReady();
        }
        return true;
    }

    // What was kept, up to its first NUL, converted from the thread's ANSI code page.
    CString text() const {
        CString wide;
        const int size = static_cast<int>(length) + 1;
        if (!MultiByteToWideChar(CP_THREAD_ACP, 0, kept.data(), -1, wide.GetBuffer(length), size)) {
            wide.Empty();
        }
        return wide;
    }

private:
    static constexpr DWORD limit = 4095;

    bool readIfReady() {
        DWORD ready = 0;
        return PeekNamedPipe(pipe, nullptr, 0, nullptr, &ready, nullptr) && ready != 0 && read();
    }

    bool read() {
        std::array<char, limit + 1> dropped;
        const bool keep = length < limit;
        DWORD count = 0;
        if (!ReadFile(pipe, keep ? &kept[length] : dropped.data(), keep ? limit - length : limit + 1, &count,
                      nullptr)) {
            return false;
        }
        length += keep ? count : 0;
        return count != 0;
    }

    HANDLE pipe;
    std::array<char, limit + 1> kept{};
    DWORD length = 0;
};

}  // namespace

int waitPumpingMessages(HANDLE process) {
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woken == WAIT_FAILED || woken == WAIT_OBJECT_0) {
            return woken == WAIT_OBJECT_0;
        }
        MSG message{};
        while (woken == WAIT_OBJECT_0 + 1 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(0);
                return 0;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

int runProcess(const wchar_t* commandLine, int waitForExit, const wchar_t* workingFolder, int pumpMessages,
               int showWindow, HANDLE stdOutput, HANDLE stdInput, HANDLE stdError) {
    const OwnedHandle process =
        startProcess(commandLine, workingFolder, showWindow, stdOutput, stdInput, stdError);
    if (!process) {
        return noExitCode;
    }
    if (!waitForExit) {
        return 0;
    }
    if (pumpMessages) {
        waitPumpingMessages(process.get());
    } else {
        WaitForSingleObject(process.get(), INFINITE);
    }
    return exitCodeOf(process.get());
}

int runAndCapture(const wchar_t* commandLine, std::wstring& output, std::wstring& errorText) {
    CString captured;
    CString failedStep;
    const int result = runAndCapture(commandLine, captured, failedStep);
    output = captured.GetString();
    errorText = failedStep.GetString();
    return result;
}

int runAndCapture(const wchar_t* commandLine, CString& output, CString& errorText) {
    int exitCode = 0;
    return runAndCapture(commandLine, output, &exitCode, errorText);
}

int runAndCapture(const wchar_t* commandLine, CString& output, int* exitCode, CString& errorText) {
    const auto fail = [&](const wchar_t* step) {
        errorText = step;
        return 0;
    };
    errorText.Empty();

    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    OwnedHandle hOutputReadTmp;
    OwnedHandle hOutputWrite;
    if (!CreatePipe(hOutputReadTmp.put(), hOutputWrite.put(), &inheritable, 0)) {
        return fail(L"CreatePipe()");
    }
    // The process gets a write end for each stream, so that it may close one, and no read end.
    OwnedHandle hErrorWrite;
    OwnedHandle hOutputRead;
    if (!duplicate(hOutputWrite, true, hErrorWrite) || !duplicate(hOutputReadTmp, false, hOutputRead)) {
        return fail(L"DuplicateHandle()");
    }
    if (!hOutputReadTmp.close()) {
        return fail(L"CloseHandle(hOutputReadTmp)");
    }

    // A failed start shows further down, as a read of a pipe that nobody holds.
    PipeReader reader(hOutputRead.get());
    *exitCode = noExitCode;
    if (const OwnedHandle process =
            startProcess(commandLine, nullptr, FALSE, hOutputWrite.get(), nullptr, hErrorWrite.get())) {
        reader.drainUntilExit(process.get());
        *exitCode = exitCodeOf(process.get());
    }
    if (!hOutputWrite.close()) {
        return fail(L"CloseHandle(hOutputWrite)");
    }
    if (!hErrorWrite.close()) {
        return fail(L"CloseHandle(hErrorWrite)");
    }

    const bool answered = reader.finish();
    if (answered) {
        output = reader.text();
    }
    if (!hOutputRead.close()) {
        return fail(L"CloseHandle(hOutputRead)");
    }
    return answered ? 1 : fail(L"ReadFile()");
}
