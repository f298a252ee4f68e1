/*
 * Builds a fixed table of four applications in the constructor and afterwards only reads it.
 * Lookups return copies, so a caller may alter its record without touching the table.
 */
#include "platform/launcher_apps.h"

namespace tvSecVDL {

tvSecVDLLauncherApp::tvSecVDLLauncherApp(const std::wstring& code, const std::wstring& platformAppId,
                                         const std::wstring& desktopAppId, const std::wstring& displayName,
                                         const std::wstring& relativeBinPath)
    : code(code),
      platformAppId(platformAppId),
      desktopAppId(desktopAppId),
      displayName(displayName),
      relativeBinPath(relativeBinPath) {}

tvSecVDLLauncherApps::tvSecVDLLauncherApps() {
    // try_emplace keeps the first row when an id is repeated: a second row with 57 would be
    // dropped without notice.
    apps.try_emplace(57, L"KVN", L"TVQCKVN_AP", L"OMAVKVC_AP", L"Korvane", L"..\\..\\win_b64\\code\\bin\\");
    apps.try_emplace(162, L"LUM", L"TVQCLUM_AP", L"OMAVLMC_AP", L"Lumetra", L"..\\win_b64\\code\\bin\\");
    apps.try_emplace(132, L"TSL", L"", L"OMAVTSC_AP", L"Tessaly", L"");
    apps.try_emplace(160, L"ABR", L"TVQABX_AP", L"", L"Ambrel", L"..\\..\\");
}

// Id 132 gives a record with empty platformAppId and relativeBinPath, so one empty field does not
// mean an unknown id.
tvSecVDLLauncherApp tvSecVDLLauncherApps::getApp(int productId) const {
    const auto row = apps.find(productId);
    return row == apps.end() ? tvSecVDLLauncherApp() : row->second;
}

}  // namespace tvSecVDL
