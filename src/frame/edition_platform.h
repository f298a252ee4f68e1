#pragma once

#include <memory>

#include "frame/edition_base.h"
#include "platform/platform_update_check.h"

// The platform edition: applications that are installed as platform media and need a signed-in user.
class tvsecwrapvdl final : public tvsecwrapbase {
public:
    int initializeEx(unsigned productId, int* status, unsigned arg3, int arg4) override;
    int terminate(int* status) override;

    // The user signs in during initializeEx, so the host has no commands for it.
    int isShowLogin() override { return 0; }
    int isShowLoginEx() override { return 0; }
    int isEnableLogin() override { return 0; }
    int isShowLogoff() override { return 0; }
    int isEnableLogoff() override { return 0; }
    int onlineLogin(BSTR* message) override;
    int onlineLogoff(BSTR* message) override;

    int isShowCheckForUpdates() override;
    int checkForUpdates(int* status) override;
    int isShowCheckForUpdatesEx() override;
    int checkForUpdatesEx1(int* status) override;
    int checkForUpdatesEx2(int* status) override;

private:
    // Empty until the library is initialised for Lumetra, the only product that is updated this way.
    std::shared_ptr<tvSecVDLCheckForUpdates> updateChecker;
};
