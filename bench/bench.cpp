// Measures the built DLL, each piece of work against its floor in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/module.h"
#include "core/owner.h"
#include "core/paths.h"
#include "core/registry_settings.h"
#include "platform/constants.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned lumetra = 162;
// While the benchmark runs, this key takes the place of HKEY_CURRENT_USER, and main deletes it at
// the end.
const wchar_t* const privateHive = L"Software\\tvsecwrap bench";

void require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// Function is a plain function type such as int(), so the result is a pointer to it. A missing
// export throws with its own name as the message. The pointer is good only while the module stays
// loaded.
template <class Function>
Function* exportOf(const OwnedModule& module, const char* name) {
    Function* function = nullptr;
    require(findExport(module.get(), name, function), name);
    return function;
}

// Reads the clock once around the whole batch, so that its cost is spread over the calls. That
// matters for work of a few nanoseconds.
template <class Work>
double nanosecondsPerCall(int calls, Work& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        work();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

// Takes a copy because it sorts. There must be at least one sample; of 201 it picks index 100, the
// true middle, and of an even number the upper of the two middle ones.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The two take turns, so that whatever else the machine does falls on both alike.
template <class Work, class Floor>
void compare(const char* name, double goal, int rounds, int callsPerRound, Work work, Floor floor) {
    std::vector<double> workTimes;
    std::vector<double> floorTimes;
    for (int round = 0; round < rounds; ++round) {
        workTimes.push_back(nanosecondsPerCall(callsPerRound, work));
        floorTimes.push_back(nanosecondsPerCall(callsPerRound, floor));
    }
    // The verdict uses the unrounded ratio: 1.054 against a goal of 1.05 prints as 1.05 and still
    // counts as missed. A miss is only printed and leaves the exit code alone.
    const double ratio = median(workTimes) / median(floorTimes);
    std::printf("%-22s %14.1f %14.1f %7.2f %7.2f  %s\n", name, median(workTimes), median(floorTimes), ratio,
                goal, ratio <= goal ? "met" : "MISSED");
}

// The floor for tvSecVDL_StartApp: one process start with its output piped back, and nothing else.
// The command line comes by value because CreateProcessW may write into the buffer.
void startBare(std::wstring commandLine) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    OwnedHandle readEnd;
    OwnedHandle writeEnd;
    CreatePipe(readEnd.put(), writeEnd.put(), &inheritable, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // wShowWindow stays 0, which is SW_HIDE, so no window of the child gets into the timing.
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = writeEnd.get();
    PROCESS_INFORMATION started{};
    require(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &started),
            "CreateProcessW");
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);
    // The wait comes before the read, so the child's output must fit into the pipe's buffer. It
    // must also write something: writeEnd is still open here, and reading an empty pipe would
    // wait.
    WaitForSingleObject(process.get(), INFINITE);
    std::array<char, 4096> output{};
    DWORD count = 0;
    require(ReadFile(readEnd.get(), output.data(), output.size(), &count, nullptr), "ReadFile");
}

// Gives this process a user's hive of its own, with the launcher registered and the login client selected.
fs::path installLauncher(const fs::path& buildFolder) {
    fs::path folder = buildFolder / L"bench" / L"launcher";
    fs::create_directories(folder);
    for (const wchar_t* name : {startupExeFileName, launcherExeFileName}) {
        CopyFileW((buildFolder / L"standins" / L"standin_program.exe").c_str(),
                  (folder.wstring() + name).c_str(), FALSE);
    }
    OwnedKey hive;
    // The key has to be created before the override, while HKEY_CURRENT_USER still means the real
    // hive. The writes below then go into the private one.
    RegCreateKeyW(HKEY_CURRENT_USER, privateHive, hive.put());
    RegOverridePredefKey(HKEY_CURRENT_USER, hive.get());
    tvSecRegistrySettings_c(launcherRegistryKey, 0).setString(launcherPathValueName, folder);
    // A missing value counts as 1 and would select the COM login manager, so the 0 must be
    // written. The library reads it once per process, hence before its first use.
    const DWORD off = 0;
    RegSetKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Tarvik\\TARVIK 2026\\General", L"EnableTrvLoginManager",
                    REG_DWORD, &off, sizeof off);
    return folder;
}

void measure() {
    // The executable lies one folder below the build folder: build\bench\bench.exe gives build.
    const fs::path buildFolder = fs::path(getModulePath(nullptr).GetString()).parent_path().parent_path();
    const fs::path libraryPath = buildFolder / L"bin" / L"tvsecwrap.dll";
    const fs::path emptyPath = buildFolder / L"bench" / L"empty.dll";
    const fs::path launcherFolder = installLauncher(buildFolder);
    std::printf("%-22s %14s %14s %7s %7s\n", "Work", "median ns", "floor ns", "ratio", "goal");

    // These are never freed, so a library that imports them finds them already loaded, and their
    // own loading stays out of the figures.
    for (const wchar_t* system :
         {L"ole32.dll", L"oleaut32.dll", L"shell32.dll", L"shlwapi.dll", L"version.dll"}) {
        LoadLibraryW(system);
    }
    // The inner lambda holds a reference to the path, so the argument must outlive the comparison;
    // a temporary would dangle. A failed load is reported too, since FreeLibrary fails on null.
    const auto loadAndUnload = [](const fs::path& path) {
        return [&] { require(FreeLibrary(LoadLibraryW(path.c_str())), "load and unload"); };
    };
    // Must run before the two modules below are held open; after that, a load and unload would
    // merely move a reference count.
    compare("load and unload", 3, 201, 5, loadAndUnload(libraryPath), loadAndUnload(emptyPath));

    const OwnedModule library(LoadLibraryW(libraryPath.c_str()));
    const OwnedModule empty(LoadLibraryW(emptyPath.c_str()));
    int status = 0;
    exportOf<int(unsigned, int*, unsigned)>(library, "tvSec_Initialize")(lumetra, &status, 0);
    require(exportOf<int()>(library, "tvSec_IsShowLogin")() == 1,
            "sign-in must apply, or the questions do no work");
    for (const char* name : {"tvSec_IsVDL", "tvSec_IsShowLogin", "tvSec_IsEnableLogin", "tvSec_IsShowLogoff",
                             "tvSec_IsEnableLogoff", "tvSec_IsShowLoginEx"}) {
        // A single call is too short for the clock, so each round makes a million. The floor is a
        // call through a pointer to an export that does nothing.
        compare(name, 5, 51, 1'000'000, exportOf<int()>(library, name), exportOf<int()>(empty, "nothing"));
    }

    const auto startApp = exportOf<int(unsigned, const wchar_t*)>(library, "tvSecVDL_StartApp");
    const std::wstring commandLine =
        L'"' + launcherFolder.wstring() +
        LR"(\KLVStart.exe" -run TVQDesktopLauncher -object "--AppName=OMAVLMC_AP")";
    // With a floor of 10 ms the library may take 10.5 ms, so its own share of a start must stay
    // within 5 percent.
    compare(
        "tvSecVDL_StartApp", 1.05, 301, 1, [&] { require(startApp(lumetra, L"") == 1, "tvSecVDL_StartApp"); },
        [&] { startBare(commandLine); });

    const double kibibytes = static_cast<double>(fs::file_size(libraryPath)) / 1024;
    std::printf("\ntvsecwrap.dll is %.0f KiB, the goal 400 KiB: %s\n", kibibytes,
                kibibytes <= 400 ? "met" : "MISSED");
}

}  // namespace

int main() {
    int exitCode = EXIT_SUCCESS;
    try {
        measure();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench: failed: %s\n", failure.what());
        exitCode = EXIT_FAILURE;
    }
    // Reached after success and failure alike. The override must go first, or the deletion would
    // look for the key inside the private hive itself.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, privateHive);
    return exitCode;
}
