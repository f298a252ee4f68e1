#include "platform/desktop_update_check.h"

#include "core/paths.h"
#include "core/registry_key.h"
#include "core/shell.h"

namespace {

// The release as the updater knows it.
constexpr wchar_t launchedFromVersion[] = L"20260-40201-1100";

}  // namespace

tvCheckForUpdates_c::tvCheckForUpdates_c(const wchar_t* productName)
    : product(productName ? productName : L"") {
    for (HKEY hive : settingsHives()) {
        readInstallManagerPath(hive);
    }
}

int tvCheckForUpdates_c::run() const {
    if (!fileExists(updaterPath.c_str())) {
        return noUpdater;
    }
    // The updater expects the product's name without quotes, even when it has blanks.
    CString parameters;
    parameters.Format(L"/check %d /rtype %d /launched_from_product %s /launched_from_version %s", check,
                      rtype, product.c_str(), launchedFromVersion);
    return shellOpen(updaterPath.c_str(), parameters.GetString(), L"") ? started : shellRefused;
}

void tvCheckForUpdates_c::readInstallManagerPath(HKEY root) {
    // Not through the settings class: this value is never expanded, and must fit MAX_PATH.
    if (const OwnedKey key = openRegistryKey(root, L"Software\\Tarvik\\IM")) {
        updaterPath =
            queryRegistryString(key.get(), L"IMPrototype", MAX_PATH * sizeof(wchar_t)).value_or(updaterPath);
    }
}
