#include "frame/edition_desktop.h"

#include "frame/product_name.h"
#include "platform/desktop_update_check.h"

int tvsecwrapdesktop::initializeEx(unsigned productId, int* status, unsigned /*arg3*/, int /*arg4*/) {
    *status = 0;
    appName = getProductName(productId);
    return 1;
}

int tvsecwrapdesktop::terminate(int* status) {
    *status = 0;
    return 1;
}

int tvsecwrapdesktop::checkForUpdates(int* status) {
    *status = 0;
    *status = tvCheckForUpdates_c(appName.empty() ? L"Unknown" : appName.c_str()).run();
    return *status == tvCheckForUpdates_c::started;
}
