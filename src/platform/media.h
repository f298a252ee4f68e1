#pragma once

#include "core/registry_settings.h"

// One installed body of the platform's software. It keeps what the registry said when it was made; its
// folders are tested anew on every call.
class tvSecVDLMedia : private tvSecRegistrySettings_c {
public:
    explicit tvSecVDLMedia(std::wstring mediaName);

    // Each is absent unless the folder exists.
    std::optional<std::wstring> getWinB64Directory() const;
    std::optional<std::wstring> getCodeBinDirectory() const;

    // The installation folder, which need not exist.
    const std::optional<std::wstring> path;
    // Lower-cased.
    const std::set<std::wstring> appIds;

private:
    // The subkey that lists the media's applications.
    class Apps : private tvSecRegistrySettings_c {
    public:
        explicit Apps(const std::wstring& mediaKeyPath);

        const std::set<std::wstring> subKeyNames;
    };
};

// Absent unless the media's installation folder exists.
std::optional<tvSecVDLMedia> getMedia(std::wstring mediaName);
