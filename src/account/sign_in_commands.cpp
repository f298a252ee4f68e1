/*
 * Turns calls on the shared login manager into results a host can use. The two commands return the
 * manager's own result and hand back a newly allocated BSTR, whose text is built from the error
 * code only on failure. The startup path puts its failure text in a message box instead.
 */
#include "account/sign_in_commands.h"

#include "account/login_manager.h"
#include "ui/message_box.h"
#include "ui/text_table.h"

bool canSignIn() {
    // The COM check counts only while the login manager is enabled; with it disabled the answer is
    // true at once.
    return !isLoginMgrEnabled() || isComLoginMgrInstalled();
}

bool isSignedIn() {
    return tvSecWrapLoginMgr_c::getInstance().getUser() != nullptr;
}

int signIn(const std::wstring& appName, BSTR* message) {
    int errorCode = 0;
    const int done = tvSecWrapLoginMgr_c::getInstance().login(&errorCode);
    const CString text =
        done ? CString() : formatText(textLoginFailed, appName, getLoginErrorText(errorCode).GetString());
    *message = SysAllocString(text.GetString());
    return done;
}

int signOut(BSTR* message) {
    int errorCode = 0;
    const int done = tvSecWrapLoginMgr_c::getInstance().logout(&errorCode);
    const CString text =
        done ? CString() : formatText(textLogoutFailed, getLoginErrorText(errorCode).GetString());
    *message = SysAllocString(text.GetString());
    return done;
}

bool signInAtStartup(const std::wstring& appName) {
    tvSecWrapLoginMgr_c& manager = tvSecWrapLoginMgr_c::getInstance();
    int errorCode = 0;
    // A login that reports success but leaves no user is handled as a failure, since the name is
    // read through that pointer.
    if (manager.login(&errorCode) && manager.getUser()) {
        SetEnvironmentVariableW(L"TVQDesktopLauncherUserName", manager.getUser()->userName.GetString());
        return true;
    }
    const CString text = errorCode == loginManagerNotInstalled
                             ? formatText(textLoginManagerMissing, appName)
                             : formatText(textStartupLoginFailed, appName, appName);
    tvsecwrapflashingmessagebox(CString(appName), text, TDCBF_OK_BUTTON, TD_ERROR_ICON).show();
    return false;
}
