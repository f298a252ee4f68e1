#include "frame/edition_platform.h"

#include "frame/product_name.h"
#include "platform/constants.h"

namespace {

constexpr int statusNotInitialized = 3;

int report(const std::optional<int>& error, int* status) {
    *status = error.value_or(0);
    return !error;
}

}  // namespace

int tvsecwrapvdl::initializeEx(unsigned productId, int* status, unsigned /*arg3*/, int /*arg4*/) {
    *status = statusNotInitialized;
    appName = getProductName(productId);
    if (productId == lumetraProductId) {
        updateChecker = std::make_shared<tvSecVDLCheckForUpdates>(productMediaName, lumetraPlatformAppId);
    }
    // The host may go on only with a signed-in user, and the library cannot sign anyone in yet.
    return 0;
}

int tvsecwrapvdl::terminate(int* status) {
    *status = 0;
    return 1;
}

// Exactly one of the two commands is offered: the install manager where there is one.
int tvsecwrapvdl::isShowCheckForUpdates() {
    return !isShowCheckForUpdatesEx();
}

int tvsecwrapvdl::checkForUpdates(int* status) {
    *status = 0;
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
