/*
 * Derives program paths from one media's code\bin folder and starts two of those programs: the
 * start-up executable for an update check, and the install manager. Every path comes from
 * inCodeBin, and both commands test it with exists before they start anything.
 */
#include "platform/platform_update_check.h"

#include "core/paths.h"
#include "core/process_runner.h"
#include "core/shell.h"
#include "platform/constants.h"

namespace {

// An absent path counts as a missing file, so after a true result the caller may dereference the
// path.
bool exists(const std::optional<std::wstring>& path) {
    return path && fileExists(path->c_str());
}

}  // namespace

// When getMedia finds nothing the object can still be used: its paths are absent and both commands
// return programMissing.
tvSecVDLCheckForUpdates::tvSecVDLCheckForUpdates(std::wstring mediaName, std::wstring appId)
    : media(getMedia(std::move(mediaName))), appId(std::move(appId)) {}

std::optional<std::wstring> tvSecVDLCheckForUpdates::getKLVStartPath() const {
    return inCodeBin(startupExeFileName);
}

std::optional<std::wstring> tvSecVDLCheckForUpdates::getLauncherPath() const {
    return inCodeBin(launcherExeFileName);
}

std::optional<std::wstring> tvSecVDLCheckForUpdates::getInstallManagerPath() const {
    return inCodeBin(L"\\TVQDesktopIM\\TVQDesktopIM.exe");
}

bool tvSecVDLCheckForUpdates::isInstallManagerPresent() const {
    return exists(getInstallManagerPath());
}

std::optional<int> tvSecVDLCheckForUpdates::checkForUpdates() const {
    const std::optional<std::wstring> startupPath = getKLVStartPath();
    // The launcher's path is only tested, not used below: it is the start-up executable that runs
    // the launcher.
    if (!exists(startupPath) || !exists(getLauncherPath())) {
        return programMissing;
    }
    const std::wstring folder = startupPath->substr(0, startupPath->rfind(L'\\'));
    // Takes the id up to its first underscore: "TVQCKVN_AP" becomes "TVQCKVN" and the option's
    // value "CFU_TVQCKVN". Without an underscore find gives npos, and the whole id is used.
    const std::wstring appPrefix = getAppId().substr(0, appId.find(L'_'));

    // The blank before the closing quote and the quote left open are what the start-up executable expects.
    const std::wstring commandLine = L'"' + *startupPath +
                                     LR"( " -run "TVQDesktopLauncher.exe" -object "--AppName=\"CFU_)" +
                                     appPrefix + LR"(\")";
    const int result = runProcess(commandLine.c_str(), /*waitForExit=*/FALSE, folder.c_str(),
                                  /*pumpMessages=*/FALSE, /*showWindow=*/FALSE, nullptr, nullptr, nullptr);
    // startFailed is 0, so a failure is an optional that holds 0. Callers must test has_value(),
    // since value_or(0) makes success and a failed start look the same.
    return result == 0 ? std::nullopt : std::optional(startFailed);
}

std::optional<int> tvSecVDLCheckForUpdates::openInstallManager() const {
    const std::optional<std::wstring> path = getInstallManagerPath();
    if (!exists(path)) {
        return programMissing;
    }
    return shellOpen(path->c_str(), L"", L"") ? std::nullopt : std::optional(startFailed);
}

std::optional<std::wstring> tvSecVDLCheckForUpdates::inCodeBin(const wchar_t* fileName) const {
    const std::optional<std::wstring> folder = media ? media->getCodeBinDirectory() : std::nullopt;
    return folder ? std::optional(*folder + fileName) : std::nullopt;
}
