/*
 * Sign-in exports, each forwarded to the edition object under the guard. A failure therefore looks
 * to the host like a command that is hidden, disabled or unsuccessful.
 */
#include "tvsecwrap.h"

#include "frame/edition.h"
#include "frame/guarded.h"

// Clearing `message` first means the host finds null, not a stale pointer, if getSecWrap throws
// before the edition can set it.
int tvSecOnline_Login(BSTR* message) {
    *message = nullptr;
    return guarded([&] { return getSecWrap()->onlineLogin(message); });
}

int tvSecOnline_Logoff(BSTR* message) {
    *message = nullptr;
    return guarded([&] { return getSecWrap()->onlineLogoff(message); });
}

int tvSec_IsShowLogin() {
    return guarded([] { return getSecWrap()->isShowLogin(); });
}

int tvSec_IsEnableLogin() {
    return guarded([] { return getSecWrap()->isEnableLogin(); });
}

int tvSec_IsShowLogoff() {
    return guarded([] { return getSecWrap()->isShowLogoff(); });
}

int tvSec_IsEnableLogoff() {
    return guarded([] { return getSecWrap()->isEnableLogoff(); });
}

// tvsecwrap.def exports this as tvSec_IsShowLogoffEx too.
int tvSec_IsShowLoginEx() {
    return guarded([] { return getSecWrap()->isShowLoginEx(); });
}
