#pragma once

#include <optional>
#include <string>

#include "platform/media.h"

// Updates through one platform media. The media is looked up once; its files are tested on every call.
class tvSecVDLCheckForUpdates {
public:
    // The errors of the two commands. Hosts get them as their status, so a failed start stays 0.
    static constexpr int startFailed = 0;
    static constexpr int programMissing = 1;

    tvSecVDLCheckForUpdates(std::wstring mediaName, std::wstring appId);

    // Each is present when the media's programs' folder is; the file itself is not tested.
    std::optional<std::wstring> getKLVStartPath() const;
    std::optional<std::wstring> getLauncherPath() const;
    std::optional<std::wstring> getInstallManagerPath() const;

    std::wstring getAppId() const { return appId; }
    bool isInstallManagerPresent() const;

    // Each starts a program without waiting for it, and returns an error or nothing.
    std::optional<int> checkForUpdates() const;
    std::optional<int> openInstallManager() const;

private:
    std::optional<std::wstring> inCodeBin(const wchar_t* fileName) const;

    const std::optional<tvSecVDLMedia> media;
    const std::wstring appId;
};
