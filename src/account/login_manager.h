#pragma once

#include <memory>
#include <optional>

#include "account/com_login_manager.h"
#include "account/login_client_api.h"
#include "compat/cstring.h"

// The error code of a sign-in through a COM login manager that is not installed. 0 stands for no known
// reason; every other code is the login client's.
inline constexpr int loginManagerNotInstalled = 9;

// The reason in the user's language; empty for most codes.
CString getLoginErrorText(int errorCode);

// True selects the COM login manager, false the login client. Read from the registry once per process.
bool isLoginMgrEnabled();

// The signed-in user. A text that the back end did not give is empty.
class tvSecWrapLoginUser_c {
public:
    // `response` may be null.
    explicit tvSecWrapLoginUser_c(const LoginResponse* response);
    explicit tvSecWrapLoginUser_c(IComLoginUser& user);
    virtual ~tvSecWrapLoginUser_c() = default;

    CString userName;
    CString userText2;
    CString userText3;
    CString userText4;
};

// Signs the user in and out through the selected back end. It holds no lock, and must be used on the thread
// that created it or on one whose COM the host has initialised.
class tvSecWrapLoginMgr_c {
public:
    // The first call loads the login client, whatever the back end, and initialises COM on its thread.
    static tvSecWrapLoginMgr_c& getInstance() {
        static tvSecWrapLoginMgr_c manager;
        return manager;
    }

    virtual ~tvSecWrapLoginMgr_c() = default;

    // Each returns 1, or 0 with an error code. A failed sign-in keeps an earlier user; a sign-out that
    // reaches a back end forgets the user even when it fails.
    int login(int* errorCode);
    int logout(int* errorCode);

    // Empty when it cannot be had.
    CString getPlatformURL();

    // Null when nobody is signed in. Valid until the next sign-in or sign-out.
    const tvSecWrapLoginUser_c* getUser() const { return user.get(); }

private:
    tvSecWrapLoginMgr_c();

    bool loginThroughCom();
    bool loginThroughClient(int* errorCode);
    bool logoutThroughCom();
    bool logoutThroughClient(int* errorCode);

    // Begun after the client is made, which may choose the apartment itself, and ended after it is gone.
    std::optional<ComApartment> apartment;
    std::unique_ptr<tvSecWrapLoginUser_c> user;
    // Null when it could not be created.
    std::unique_ptr<LoginManagerClient> client;
};
