#include "frame/edition_desktop.h"

#include "frame/product_name.h"

int tvsecwrapdesktop::initializeEx(unsigned productId, int* status, unsigned /*arg3*/, int /*arg4*/) {
    *status = 0;
    appName = getProductName(productId);
    return 1;
}

int tvsecwrapdesktop::terminate(int* status) {
    *status = 0;
    return 1;
}
