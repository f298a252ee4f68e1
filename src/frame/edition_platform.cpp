#include "frame/edition_platform.h"

#include "frame/product_name.h"

namespace {

constexpr int statusNotInitialized = 3;

}  // namespace

int tvsecwrapvdl::initializeEx(unsigned productId, int* status, unsigned /*arg3*/, int /*arg4*/) {
    *status = statusNotInitialized;
    appName = getProductName(productId);
    // The host may go on only with a signed-in user, and the library cannot sign anyone in yet.
    return 0;
}

int tvsecwrapvdl::terminate(int* status) {
    *status = 0;
    return 1;
}
