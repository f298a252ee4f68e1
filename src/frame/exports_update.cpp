/*
 * Update exports, each forwarded to the edition object under the guard.
 */
#include "tvsecwrap.h"

#include "frame/edition.h"
#include "frame/guarded.h"

// `status` is left to the edition. If getSecWrap throws, the host gets 0 and its status variable
// keeps the value it had.
int tvCheckForUpdates_CheckForUpdates(int* status) {
    return guarded([&] { return getSecWrap()->checkForUpdates(status); });
}

int tvCheckForUpdates_CheckForUpdatesEx1(int* status) {
    return guarded([&] { return getSecWrap()->checkForUpdatesEx1(status); });
}

int tvCheckForUpdates_CheckForUpdatesEx2(int* status) {
    return guarded([&] { return getSecWrap()->checkForUpdatesEx2(status); });
}

int tvCheckForUpdates_IsShowCheckForUpdates() {
    return guarded([] { return getSecWrap()->isShowCheckForUpdates(); });
}

int tvCheckForUpdates_IsShowCheckForUpdatesEx() {
    return guarded([] { return getSecWrap()->isShowCheckForUpdatesEx(); });
}
