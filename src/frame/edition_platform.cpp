/*
 * Implements the platform edition, where initializeEx signs the user in and prepares the update
 * checker that the later update calls depend on. Without that checker they return 0.
 */
#include "frame/edition_platform.h"

#include "account/sign_in_commands.h"
#include "core/version_resource.h"
#include "frame/product_name.h"
#include "platform/constants.h"

namespace {

constexpr int statusNotInitialized = 3;

// No error gives status 0 and returns 1; an error of 5 gives status 5 and returns 0.
int report(const std::optional<int>& error, int* status) {
    *status = error.value_or(0);
    return !error;
}

}  // namespace

int tvsecwrapvdl::initializeEx(unsigned productId, int* status, unsigned /*arg3*/, int /*arg4*/) {
    *status = statusNotInitialized;
    // The status is already 3 here, so it also stands if something below throws and the export
    // returns 0.
    const std::wstring displayName = getHostVersionString(L"DisplayName");
    appName = displayName.empty() ? getProductName(productId) : displayName;
    if (productId == lumetraProductId) {
        updateChecker = std::make_shared<tvSecVDLCheckForUpdates>(productMediaName, lumetraPlatformAppId);
    }
    // A refused sign-in leaves status 3, but the name and the update checker set above are kept.
    if (!signInAtStartup(appName)) {
        return 0;
    }
    *status = 0;
    return 1;
}

int tvsecwrapvdl::terminate(int* status) {
    *status = 0;
    return 1;
}

int tvsecwrapvdl::onlineLogin(BSTR* message) {
    *message = nullptr;
    return 0;
}

int tvsecwrapvdl::onlineLogoff(BSTR* message) {
    *message = nullptr;
    return 0;
}

// Exactly one of the two commands is offered: the install manager where there is one.
int tvsecwrapvdl::isShowCheckForUpdates() {
    // Without an update checker this answers 1, because the Ex query answers 0.
    return !isShowCheckForUpdatesEx();
}

int tvsecwrapvdl::checkForUpdates(int* status) {
    *status = 0;
    // With no checker the result is 0 although the status is also 0, so the status alone does not
    // tell success.
    return updateChecker && report(updateChecker->checkForUpdates(), status);
}

int tvsecwrapvdl::isShowCheckForUpdatesEx() {
    return updateChecker && updateChecker->isInstallManagerPresent();
}

int tvsecwrapvdl::checkForUpdatesEx1(int* status) {
    *status = 0;
    return updateChecker && report(updateChecker->openInstallManager(), status);
}

int tvsecwrapvdl::checkForUpdatesEx2(int* status) {
    return checkForUpdates(status);
}
