#pragma once

#include <windows.h>

#include <string>

// One request to the installation manager's updater.
class tvCheckForUpdates_c {
public:
    // The outcomes of `run`. Hosts get them as their status.
    static constexpr int started = 0;
    static constexpr int noUpdater = 1;
    static constexpr int shellRefused = 2;

    // A null name is an empty one.
    explicit tvCheckForUpdates_c(const wchar_t* productName);
    virtual ~tvCheckForUpdates_c() = default;

    // Starts the updater and does not wait for it.
    int run() const;

private:
    void readInstallManagerPath(HKEY root);

    std::wstring updaterPath;
    const int check = 0;
    const int rtype = 100;
    const std::wstring product;
};
