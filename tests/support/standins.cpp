#include "support/standins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/module.h"
#include "core/text.h"
#include "support/sandbox.h"

namespace {

// The process id keeps parallel test processes from sharing an event, and the counter keeps the
// gates of one process apart.
std::wstring newEventName() {
    static int count = 0;
    return L"tvsecwrap gate " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
}

}  // namespace

std::wstring installProgram(const std::wstring& path) {
    return copyFile(built(L"standins\\standin_program.exe"), path);
}

std::wstring installLauncher(const std::wstring& folder) {
    installProgram(scratch(folder + L"\\KLVStart.exe"));
    installProgram(scratch(folder + L"\\TVQDesktopLauncher.exe"));
    return scratch(folder);
}

std::wstring installMedia() {
    setValue(HKEY_LOCAL_MACHINE, mediaKey, L"Path", scratch(L"media"));
    return installLauncher(L"media\\win_b64\\code\\bin");
}

std::wstring installLoginClient(const std::wstring& folder) {
    return copyFile(built(L"standins\\tvloginclientclr.dll"), scratch(folder + L"\\tvloginclientclr.dll"));
}

void useLoginClient() {
    setValue(HKEY_CURRENT_USER, switchKey, L"EnableTrvLoginManager", 0UL);
    installLoginClient();
}

void useComLoginManager() {
    const std::wstring server = built(L"standins\\standin_login_manager.dll");
    HRESULT (*registerServer)() = nullptr;
    // ASSERT_TRUE leaves this function when the export is missing, so the null pointer is not
    // called.
    ASSERT_TRUE(findExport(LoadLibraryW(server.c_str()), "DllRegisterServer", registerServer));
    // COM does not look in a private hive. In the real one, every test writes the same values.
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    EXPECT_EQ(registerServer(), S_OK);
}

void failCall(const wchar_t* call, std::optional<int> errorCode) {
    SetEnvironmentVariableW(L"STANDIN_FAIL", call);
    // A null value deletes the variable, so a code from an earlier call does not linger.
    SetEnvironmentVariableW(L"STANDIN_ERROR_CODE", errorCode ? std::to_wstring(*errorCode).c_str() : nullptr);
}

void scriptProgram(const std::string& output, int exitCode) {
    // The variable carries the file's path and not the output itself, which may contain bytes that
    // a variable cannot hold, such as NUL.
    SetEnvironmentVariableW(L"STANDIN_OUTPUT", makeFile(scratch(L"output.bin"), output).c_str());
    SetEnvironmentVariableW(L"STANDIN_EXIT_CODE", std::to_wstring(exitCode).c_str());
}

std::vector<std::wstring> takeJournal() {
    static std::streamoff taken = 0;
    // Binary mode keeps the characters read in step with the bytes of the file, on which the
    // offset below relies.
    std::ifstream journal(std::filesystem::path(scratch(L"journal.txt")), std::ios::binary);
    journal.seekg(taken);
    std::vector<std::wstring> lines;
    for (std::string line; std::getline(journal, line);) {
        // The 1 stands for the newline that getline drops: the line "abc" moves the offset by 4.
        taken += std::ssize(line) + 1;
        lines.push_back(utf8ToWide(line));
    }
    return lines;
}

Start takeStart() {
    Start start;
    // Polls until a start has been recorded. After a minute without one it reports a failure and
    // returns an empty Start, so callers need no timeout of their own.
    for (const ULONGLONG deadline = GetTickCount64() + 60'000; start.program.empty(); Sleep(5)) {
        if (GetTickCount64() > deadline) {
            ADD_FAILURE() << "no program was started";
            break;
        }
        for (const std::wstring& line : takeJournal()) {
            // In a line without ": ", npos + 2 wraps round to 1 and the value is meaningless. The
            // branch for variables splits the line itself.
            const std::wstring value = line.substr(line.find(L": ") + 2);
            if (line.starts_with(L"started: ")) {
                // The program is still empty at the first start, so a second one in the same batch
                // fails the test.
                EXPECT_EQ(start.program, L"") << "was started, and so was " << value;
                start.program = value;
            } else if (line.starts_with(L"  command line: ")) {
                start.commandLine = value;
            } else if (line.starts_with(L"  working folder: ")) {
                start.workingFolder = value;
            } else if (line.starts_with(L"  show command: ")) {
                start.showCommand = std::stoi(value);
            } else if (line.starts_with(L"  TVQ")) {
                const size_t equals = line.find(L'=');
                // "  TVQ_A=b=c" is stored as TVQ_A with the value "b=c": the indent is skipped,
                // and only the first equals sign separates.
                start.variables[line.substr(2, equals - 2)] = line.substr(equals + 1);
            }
        }
    }
    return start;
}

// The event is manual-reset and begins unset. Opening it once releases all programs that wait, and
// it stays open for those that come later.
Gate::Gate(const wchar_t* variable) : variable(variable) {
    const std::wstring name = newEventName();
    *event.put() = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
    SetEnvironmentVariableW(variable, name.c_str());
}

Gate::~Gate() {
    // The variable goes first, so that programs started from here on are not told to wait. Opening
    // then releases those that still do.
    SetEnvironmentVariableW(variable, nullptr);
    open();
}
