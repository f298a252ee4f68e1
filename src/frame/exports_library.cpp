/*
 * Exports for starting, ending and identifying the library. Most forward to the edition object,
 * which the first such call creates.
 */
#include "tvsecwrap.h"

#include "frame/edition.h"
#include "frame/edition_detection.h"
#include "frame/guarded.h"

int tvSec_Initialize(unsigned productId, int* status, unsigned arg3) {
    return tvSec_InitializeEx(productId, status, arg3, 1);
}

int tvSec_InitializeEx(unsigned productId, int* status, unsigned arg3, int arg4) {
    return guarded([&] { return getSecWrap()->initializeEx(productId, status, arg3, arg4); });
}

int tvSec_Terminate(int* status) {
    return guarded([&] { return getSecWrap()->terminate(status); });
}

int tvSec_IsVDL() {
    // Needs no edition object. If this is the first detection in the process, the host
    // executable's folder settles the edition.
    return guarded([] { return getEditionMode({}) == platformEdition; });
}

// The output is cleared outside the guard, so it is null even when creating the edition throws.
int tvSec_GetBuildNumber(BSTR* out) {
    *out = nullptr;
    return guarded([&] { return getSecWrap()->getBuildNumber(out); });
}

int tvSec_getVerStr(BSTR* out) {
    *out = nullptr;
    return guarded([&] { return getSecWrap()->getVerStr(out); });
}
