#pragma once

#include "frame/edition_base.h"

// The desktop edition: applications that are installed and started on their own.
class tvsecwrapdesktop final : public tvsecwrapbase {
public:
    int initializeEx(unsigned productId, int* status, unsigned arg3, int arg4) override;
    int terminate(int* status) override;

    int isShowLogin() override;
    int isShowLoginEx() override { return signInApplies; }
    int isEnableLogin() override { return isShowLogin(); }
    int isShowLogoff() override;
    int isEnableLogoff() override { return isShowLogoff(); }
    int onlineLogin(BSTR* message) override;
    int onlineLogoff(BSTR* message) override;

    int isShowCheckForUpdates() override { return 1; }
    int checkForUpdates(int* status) override;
    // This edition has no install manager and no second entry to the check.
    int isShowCheckForUpdatesEx() override { return 0; }
    int checkForUpdatesEx1(int* /*status*/) override { return 0; }
    int checkForUpdatesEx2(int* /*status*/) override { return 0; }

private:
    // True from initializeEx until terminate, in an installation that has a back end to sign in with.
    bool signInApplies = false;
};
