/*
 * Implements the desktop edition on top of the sign-in commands and the updater request.
 * initializeEx decides whether sign-in applies, and the login and logoff queries build on that
 * flag.
 */
#include "frame/edition_desktop.h"

#include "account/sign_in_commands.h"
#include "frame/product_name.h"
#include "platform/desktop_update_check.h"

int tvsecwrapdesktop::initializeEx(unsigned productId, int* status, unsigned /*arg3*/, int /*arg4*/) {
    *status = 0;
    appName = getProductName(productId);
    signInApplies = canSignIn();
    return 1;
}

int tvsecwrapdesktop::terminate(int* status) {
    *status = 0;
    // From here on the login and logoff queries all answer 0, while `appName` stays for later
    // update checks.
    signInApplies = false;
    return 1;
}

int tvsecwrapdesktop::isShowLogin() {
    return signInApplies && !isSignedIn();
}

int tvsecwrapdesktop::isShowLogoff() {
    return signInApplies && isSignedIn();
}

int tvsecwrapdesktop::onlineLogin(BSTR* message) {
    return signIn(appName, message);
}

int tvsecwrapdesktop::onlineLogoff(BSTR* message) {
    return signOut(message);
}

int tvsecwrapdesktop::checkForUpdates(int* status) {
    *status = 0;
    *status = tvCheckForUpdates_c(appName.empty() ? L"Unknown" : appName.c_str()).run();
    // The status and the result run opposite ways: `started` is status 0 and returns 1.
    return *status == tvCheckForUpdates_c::started;
}
