/*
 * Finds the folder of the desktop launcher and starts applications through the startup program
 * beside it. The constructors fix the folder once, and each start or command-line request then
 * checks that both programs are there. Extra arguments travel in an environment variable, not on
 * the command line.
 */
#include "platform/launcher.h"

#include "core/paths.h"
#include "core/process_runner.h"
#include "core/registry_settings.h"
#include "platform/constants.h"
#include "platform/start_app_arguments.h"

using tvSecVDL::tvSecVDLLauncherApp;

namespace {

constexpr wchar_t extraArgumentsVariable[] = L"TVQDesktopLauncherExtraCommandLineArguments";

// The file names begin with a backslash, so an empty folder would otherwise test a path at the
// root of the current drive.
bool holds(const std::wstring& folder, const wchar_t* fileName) {
    return !folder.empty() && fileExists((folder + fileName).c_str());
}

std::wstring registeredFolder(const std::wstring& keyPath) {
    // Reads the 64-bit registry view, whatever the bitness of the host.
    return tvSecRegistrySettings_c(keyPath, KEY_WOW64_64KEY).getString(launcherPathValueName).value_or(L"");
}

// The folder next to the host wins, then the application's own registry key, then the common one.
// A folder without the launcher is passed over, so an outdated registration does not hide a good
// one further on.
std::wstring findLauncherFolder(const tvSecVDLLauncherApp& app) {
    if (std::wstring folder = getAppBinDir(app); holds(folder, launcherExeFileName)) {
        return folder;
    }
    const std::wstring commonKey = launcherRegistryKey;
    for (const std::wstring& keyPath : {commonKey + L'\\' + app.displayName, commonKey}) {
        if (std::wstring folder = registeredFolder(keyPath); holds(folder, launcherExeFileName)) {
            return folder;
        }
    }
    return {};
}

}  // namespace

std::wstring getAppBinDir(const tvSecVDLLauncherApp& app) {
    std::wstring hostFolder;
    if (!getHostExeFolder(hostFolder)) {
        return {};
    }
    return combinePath(hostFolder.c_str(), app.relativeBinPath.c_str()).GetString();
}

tvsecwrapvdllauncher::tvsecwrapvdllauncher(tvSecVDLLauncherApp app) : binDir(findLauncherFolder(app)) {}

// The registered folder is taken unchecked; hasBothPrograms tests it before use.
tvsecwrapvdllauncher::tvsecwrapvdllauncher() : binDir(registeredFolder(launcherRegistryKey)) {}

bool tvsecwrapvdllauncher::startApp(tvSecVDLLauncherApp app, const std::wstring& extraArgs,
                                    bool isPlatform) const {
    const std::wstring& appId = isPlatform ? app.platformAppId : app.desktopAppId;
    // An empty id means the product has no application for this edition, and nothing is started.
    return !appId.empty() && runLauncherApp(appId, extraArgs);
}

bool tvsecwrapvdllauncher::startQEXClient(tvSecVDLLauncherApp app) const {
    // A code of "ABC" starts StartQEX_ABC, and no code starts plain StartQEX.
    return runLauncherApp(app.code.empty() ? L"StartQEX" : L"StartQEX_" + app.code, {});
}

bool tvsecwrapvdllauncher::runLauncherApp(const std::wstring& launcherAppName,
                                          const std::wstring& extraArgs) const {
    if (!hasBothPrograms()) {
        return false;
    }
    // The variable is never cleared, and hosts may count on that. So a start after a failure to set it would
    // get an earlier call's arguments.
    if (!extraArgs.empty() && !SetEnvironmentVariableW(extraArgumentsVariable, extraArgs.c_str())) {
        return false;
    }
    // With `binDir` C:\L and the name StartQEX this gives "C:\L\KLVStart.exe" -run
    // TVQDesktopLauncher -object "--AppName=StartQEX". The quotes keep a folder with blanks in one
    // piece.
    const std::wstring commandLine = L'"' + binDir + startupExeFileName +
                                     L"\" -run TVQDesktopLauncher -object \"--AppName=" + launcherAppName +
                                     L'"';
    std::wstring output;
    std::wstring errorText;
    // The captured texts are dropped; only the runner's result counts.
    return runAndCapture(commandLine.c_str(), output, errorText) != 0;
}

bool tvsecwrapvdllauncher::getStartAppCommandLine(const std::wstring& startAppName,
                                                  const std::wstring& startAppArgs, std::wstring& exePath,
                                                  std::wstring& arguments) const {
    if (!hasBothPrograms()) {
        return false;
    }
    // Unlike the command line above, this path carries no quotes. Both outputs stay untouched when
    // a program is missing.
    exePath = binDir + startupExeFileName;
    arguments = getStartAppArguments(startAppName, startAppArgs);
    return true;
}

bool tvsecwrapvdllauncher::hasBothPrograms() const {
    // The search looks for the launcher alone, so the startup program is first tested here.
    return holds(binDir, launcherExeFileName) && holds(binDir, startupExeFileName);
}
