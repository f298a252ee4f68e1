#pragma once

#include <string>

#include "platform/launcher_apps.h"

// The host executable's folder joined with the application's `relativeBinPath`; empty when that fails.
std::wstring getAppBinDir(const tvSecVDL::tvSecVDLLauncherApp& app);

// Starts applications through the platform's start-up executable, which runs the desktop launcher.
//
// A start blocks until the start-up executable has ended, and is true when that wrote anything at all: its
// exit code says nothing about the request.
class tvsecwrapvdllauncher {
public:
    // Takes the first folder that holds the desktop launcher: the application's own, the one that the
    // registry names for the application, the one that it names for all.
    explicit tvsecwrapvdllauncher(tvSecVDL::tvSecVDLLauncherApp app);
    // Takes the folder that the registry names for all applications, untested.
    tvsecwrapvdllauncher();
    virtual ~tvsecwrapvdllauncher() = default;

    bool startApp(tvSecVDL::tvSecVDLLauncherApp app, const std::wstring& extraArgs, bool isPlatform) const;
    bool startQEXClient(tvSecVDL::tvSecVDLLauncherApp app) const;
    bool runLauncherApp(const std::wstring& launcherAppName, const std::wstring& extraArgs) const;

    // For a host that starts the start-up executable itself. False when a program is missing.
    bool getStartAppCommandLine(const std::wstring& startAppName, const std::wstring& startAppArgs,
                                std::wstring& exePath, std::wstring& arguments) const;

private:
    bool hasBothPrograms() const;

    // Empty when no folder was found.
    std::wstring binDir;
};
