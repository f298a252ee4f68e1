#pragma once

#include <map>
#include <string>

namespace tvSecVDL {

// One companion application. Any field may be empty.
class tvSecVDLLauncherApp {
public:
    tvSecVDLLauncherApp() = default;
    tvSecVDLLauncherApp(const std::wstring& code, const std::wstring& platformAppId,
                        const std::wstring& desktopAppId, const std::wstring& displayName,
                        const std::wstring& relativeBinPath);
    tvSecVDLLauncherApp(const tvSecVDLLauncherApp&) = default;
    tvSecVDLLauncherApp& operator=(const tvSecVDLLauncherApp&) = default;
    virtual ~tvSecVDLLauncherApp() = default;

    std::wstring code;
    std::wstring platformAppId;
    std::wstring desktopAppId;
    // Also names the application's subkey of the launcher's registry key.
    std::wstring displayName;
    // Where the launcher is looked for first, relative to the host executable's folder.
    std::wstring relativeBinPath;
};

// The companion applications by product id.
class tvSecVDLLauncherApps {
public:
    tvSecVDLLauncherApps();
    virtual ~tvSecVDLLauncherApps() = default;

    // For an unknown id every field is empty.
    tvSecVDLLauncherApp getApp(int productId) const;

private:
    std::map<int, tvSecVDLLauncherApp> apps;
};

}  // namespace tvSecVDL
