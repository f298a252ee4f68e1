#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

// "major.minor".
std::string getVersionString();

// What the exports ask of an edition. tvsecwrap.h says what each answer means to the host.
class tvsecwrapbase {
public:
    tvsecwrapbase() = default;
    tvsecwrapbase(const tvsecwrapbase&) = delete;
    tvsecwrapbase& operator=(const tvsecwrapbase&) = delete;
    virtual ~tvsecwrapbase() = default;

    virtual int initializeEx(unsigned productId, int* status, unsigned arg3, int arg4) = 0;
    virtual int terminate(int* status) = 0;

    virtual int isShowLogin() = 0;
    virtual int isShowLoginEx() = 0;
    virtual int isEnableLogin() = 0;
    virtual int isShowLogoff() = 0;
    virtual int isEnableLogoff() = 0;
    virtual int onlineLogin(BSTR* message) = 0;
    virtual int onlineLogoff(BSTR* message) = 0;

    virtual int isShowCheckForUpdates() = 0;
    virtual int checkForUpdates(int* status) = 0;
    virtual int isShowCheckForUpdatesEx() = 0;
    virtual int checkForUpdatesEx1(int* status) = 0;
    virtual int checkForUpdatesEx2(int* status) = 0;

    int getBuildNumber(BSTR* out) const;
    int getVerStr(BSTR* out) const;

protected:
    // The running product's display name; empty until initializeEx.
    std::wstring appName;
};
