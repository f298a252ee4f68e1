#include "core/process_runner.h"

#include <gmock/gmock.h>

#include "support/import_hook.h"
#include "support/resources.h"
#include "support/sandbox.h"
#include "support/standins.h"

using namespace std::string_literals;

namespace {

struct Capture {
    int result = -2;
    std::wstring output;
    int exitCode = -2;
    std::wstring errorText;
    bool operator==(const Capture&) const = default;
};

void PrintTo(const Capture& capture, std::ostream* out) {
    *out << testing::PrintToString(
        std::tie(capture.result, capture.output, capture.exitCode, capture.errorText));
}

class ProcessRunner : public testing::Test {
protected:
    int run(int wait, int pump = 0) const {
        return runProcess(commandLine.c_str(), wait, nullptr, pump, 0, nullptr, nullptr, nullptr);
    }

    Capture capture() const {
        CString output;
        // Starts with text in it, so that the empty error text expected of a success proves that
        // it was replaced.
        CString errorText = L"left over";
        int exitCode = 0;
        const int result = runAndCapture(commandLine.c_str(), output, &exitCode, errorText);
        return {result, output.GetString(), exitCode, errorText.GetString()};
    }

    std::wstring commandLine = L'"' + installProgram(scratch(L"program.exe")) + L'"';
};

}  // namespace

TEST_F(ProcessRunner, ReturnsTheExitCodeOrMinusOne) {
    scriptProgram("", 7);
    EXPECT_EQ(run(1), 7);
    {
        const auto failing = FAIL_CALLS(nullptr, GetExitCodeProcess, FALSE);
        EXPECT_EQ(run(1), -1);
    }
    // STILL_ACTIVE is what a running process reports, so a program that really ends with this code
    // cannot be told from one and gives -1.
    scriptProgram("", STILL_ACTIVE);
    EXPECT_EQ(run(1), -1);

    commandLine = scratch(L"missing.exe");
    EXPECT_EQ(run(0), -1);
    // The failed start itself is not named: it shows up as a read that got nothing.
    EXPECT_EQ(capture(), (Capture{0, L"", -1, L"ReadFile()"}));
}

TEST_F(ProcessRunner, StartsTheLongestCommandLineWholeWithoutWaiting) {
    // The program is held back, so the 0 below is returned while it is still running.
    const Gate gate;
    commandLine += L' ';
    // CreateProcessW allows 32767 characters with the terminator, which leaves 32766 for the text.
    commandLine.resize(32766, L'x');
    const std::wstring folder = makeFile(scratch(L"folder\\"));
    EXPECT_EQ(runProcess(commandLine.c_str(), 0, folder.c_str(), 0, 1, nullptr, nullptr, nullptr), 0);

    const Start start = takeStart();
    // Compared inside EXPECT_TRUE so that a failure prints the length and not both long texts.
    EXPECT_TRUE(start.commandLine == commandLine) << start.commandLine.size();
    EXPECT_EQ(start.workingFolder, scratch(L"folder"));
    EXPECT_EQ(start.showCommand, SW_SHOWNORMAL);

    commandLine.resize(40000, L'x');
    EXPECT_EQ(run(0), -1) << "a longer one must be refused, not cut";
}

TEST_F(ProcessRunner, APumpingWaitDispatchesMessages) {
    // Static because the timer's callback may not capture anything. The program ends only when the
    // gate opens, and that takes a wait that dispatches the timer's message.
    static const Gate gate;
    scriptProgram("", 5);
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { gate.open(); });
    EXPECT_EQ(run(1, 1), 5);
}

TEST_F(ProcessRunner, AQuitRequestEndsAPumpingWaitAndIsPostedAgain) {
    const Gate gate;
    PostQuitMessage(9);
    EXPECT_EQ(run(1, 1), -1);

    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    // The request is posted again with exit code 0, not with the 9 it came with.
    EXPECT_EQ(message.wParam, 0U);
    EXPECT_EQ(waitPumpingMessages(nullptr), 0);
    takeStart();
}

TEST_F(ProcessRunner, CapturesTheBeginningOfTheOutput) {
    // Not the process's code page, which is 1252.
    SetThreadLocale(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT));
    const std::pair<std::string, Capture> cases[] = {
        {"abc", {1, L"abc", 4, L""}},
        {"", {0, L"", 4, L"ReadFile()"}},
        {"\0abc"s, {1, L"", 4, L""}},
        {"\xC4\xE0", {1, L"Да", 4, L""}},
        {std::string(4094, 'a') + 'b' + std::string(10 << 20, 'c'),
         {1, std::wstring(4094, L'a') + L'b', 4, L""}},
    };
    for (const auto& [written, expected] : cases) {
        scriptProgram(written, 4);
        EXPECT_EQ(capture(), expected);
    }
}

TEST_F(ProcessRunner, CapturesStandardErrorTooAndReplacesBothOutputs) {
    SetEnvironmentVariableW(L"STANDIN_TO_ERROR", L"1");
    std::wstring output = L"left over";
    std::wstring errorText = L"left over";
    EXPECT_EQ(runAndCapture(commandLine.c_str(), output, errorText), 1);
    EXPECT_EQ(output, L"ok");
    EXPECT_EQ(errorText, L"");
}

TEST_F(ProcessRunner, WaitsForAChildThatHoldsThePipeOnlyWhenNothingWasRead) {
    const Gate childsGate(L"STANDIN_LEAVE_CHILD");
    scriptProgram("parent");
    // Returns while the child still holds the pipe open, because the parent's text has been read.
    EXPECT_EQ(capture(), (Capture{1, L"parent", 0, L""}));

    const Gate secondChildsGate(L"STANDIN_LEAVE_CHILD");
    scriptProgram("");
    // The parent writes nothing, and its child is released only when the parent's exit code is
    // asked for. The child has lost STANDIN_OUTPUT, so it writes "ok", which must still be
    // captured; the exit code stays the parent's.
    const auto openOnceTheParentHasEnded =
        HOOK(nullptr, GetExitCodeProcess, [&](auto real, auto... arguments) {
            secondChildsGate.open();
            return real(arguments...);
        });
    EXPECT_EQ(capture(), (Capture{1, L"ok", 0, L""}));
}

TEST_F(ProcessRunner, DoesNotSpinWhileTheProcessIsSilent) {
    const Gate gate;
    std::vector<DWORD> waitsMs;
    const auto spy = HOOK(nullptr, WaitForSingleObject, [&](auto real, HANDLE handle, DWORD waitMs) {
        waitsMs.push_back(waitMs);
        // Keeps the program silent for seven waits. The first ones may be short, but the eighth
        // has to last at least 50 ms.
        if (waitsMs.size() == 8) {
            gate.open();
        }
        return real(handle, waitMs);
    });
    EXPECT_EQ(capture().result, 1);
    EXPECT_GE(waitsMs.at(7), 50U);
}

TEST_F(ProcessRunner, NamesTheStepThatFailedAndClosesTheRest) {
    // A first run, so that handles opened once and then kept are not counted as leaks.
    capture();
    const int handles = countHandles();
    {
        const auto failing = FAIL_CALLS(nullptr, CreatePipe, FALSE);
        EXPECT_EQ(capture(), (Capture{0, L"", 0, L"CreatePipe()"}));
    }
    for (int nth : {1, 2}) {
        const auto failing = HOOK(nullptr, DuplicateHandle, [&](auto real, auto... arguments) {
            // With nth 2 the first call goes through and the second fails.
            return --nth != 0 && real(arguments...);
        });
        EXPECT_EQ(capture(), (Capture{0, L"", 0, L"DuplicateHandle()"}));
    }
    // The second and third handles to be closed are the thread's and the process's.
    const std::pair<int, Capture> closings[] = {
        {1, {0, L"", 0, L"CloseHandle(hOutputReadTmp)"}},
        {4, {0, L"", 0, L"CloseHandle(hOutputWrite)"}},
        {5, {0, L"", 0, L"CloseHandle(hErrorWrite)"}},
        {6, {0, L"ok", 0, L"CloseHandle(hOutputRead)"}},
    };
    for (const auto& closing : closings) {
        int nth = closing.first;
        // The handle is really closed and only the answer is turned into a failure, so the count
        // at the end is not upset by the test itself.
        const auto failing =
            HOOK(nullptr, CloseHandle, [&](auto real, HANDLE handle) { return real(handle) && --nth != 0; });
        EXPECT_EQ(capture(), closing.second);
    }
    EXPECT_EQ(countHandles(), handles);
}
