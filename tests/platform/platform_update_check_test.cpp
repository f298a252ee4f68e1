/*
 * Checks the update commands of a platform host: when they start the check, when they offer or
 * open the install manager, and which result and status they give on failure. A body installs the
 * media, initialises the DLL with a product id and then asks the exports. The media is looked up
 * at initialisation but the programs inside it at the time of a call, so the order of installing
 * and initialising decides the outcome.
 */
#include <gmock/gmock.h>

#include "support/host.h"
#include "support/import_hook.h"
#include "support/sandbox.h"
#include "support/standins.h"

namespace {

const std::wstring installManager = L"\\TVQDesktopIM\\TVQDesktopIM.exe";

void expectFromEveryCommand(const Library& dll, const StatusAnswer& expected) {
    EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdates), expected);
    EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx1), expected);
    EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx2), expected);
}

// The two exports must disagree: exactly one of them says yes.
void expectInstallManagerOffered(const Library& dll, bool offered) {
    EXPECT_EQ(dll.tvCheckForUpdates_IsShowCheckForUpdatesEx(), offered);
    EXPECT_EQ(dll.tvCheckForUpdates_IsShowCheckForUpdates(), !offered);
}

}  // namespace

TEST(PlatformUpdateCheck, StartsTheCheckHiddenInTheMediaAndDoesNotWait) {
    inHost(platformHost, [](Library& dll) {
        useLoginClient();
        const Gate neverOpenedMeanwhile;
        const std::wstring bin = installMedia();
        initialize(dll, 162);
        // CheckForUpdatesEx1 is not among them: it is the command that opens the install manager,
        // which is not installed here.
        for (const auto check :
             {dll.tvCheckForUpdates_CheckForUpdates, dll.tvCheckForUpdates_CheckForUpdatesEx2}) {
            ASSERT_EQ(askStatus(check), (StatusAnswer{1, 0}));
            const Start start = takeStart();
            EXPECT_EQ(
                start.commandLine,
                L'"' + bin +
                    LR"(\KLVStart.exe " -run "TVQDesktopLauncher.exe" -object "--AppName=\"CFU_TVQCLUM\")");
            EXPECT_EQ(start.workingFolder, bin);
            EXPECT_EQ(start.showCommand, SW_HIDE);
        }
    });
}

TEST(PlatformUpdateCheck, OffersAndOpensTheInstallManagerOnceItIsInstalled) {
    inHost(platformHost, [](Library& dll) {
        useLoginClient();
        const std::wstring bin = installMedia();
        initialize(dll, 162);
        expectInstallManagerOffered(dll, false);

        // No initialisation follows, so the manager must be found by the next call itself.
        installProgram(bin + installManager);
        expectInstallManagerOffered(dll, true);
        ASSERT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx1), (StatusAnswer{1, 0}));
        EXPECT_THAT(takeStart().commandLine, testing::EndsWith(bin + installManager + L'"'));
    });
}

TEST(PlatformUpdateCheck, OnlyLumetraGetsACheckerAndKeepsIt) {
    inHost(platformHost, [](Library& dll) {
        useLoginClient();
        installProgram(installMedia() + installManager);
        initialize(dll, 65);
        // Media and manager are both installed, yet 65 gets neither a check nor an offer.
        expectFromEveryCommand(dll, {0, 0});
        expectInstallManagerOffered(dll, false);

        initialize(dll, 162);
        askStatus(dll.tvSec_Terminate);
        // Neither the termination nor product 1 takes away what 162 set up.
        initialize(dll, 1);
        expectInstallManagerOffered(dll, true);
    });
}

TEST(PlatformUpdateCheck, AMediaInstalledLaterIsSeenOnlyAfterAnotherInitialisation) {
    inHost(platformHost, [](Library& dll) {
        useLoginClient();
        initialize(dll, 162);
        installProgram(installMedia() + installManager);
        expectFromEveryCommand(dll, {0, 1});
        expectInstallManagerOffered(dll, false);

        initialize(dll, 162);
        expectInstallManagerOffered(dll, true);
    });
}

TEST(PlatformUpdateCheck, AMissingProgramIsStatusOneAndAFailedStartStatusZero) {
    inHost(platformHost, [](Library& dll) {
        useLoginClient();
        const std::wstring bin = installMedia();
        initialize(dll, 162);
        int starts = 0;
        // Both ways of starting a program are counted and refused. ShellExecuteW reports failure
        // by a value of 32 or less, which a null handle is.
        const auto failing = HOOK(dll.module, CreateProcessW, [&](auto...) { return ++starts, FALSE; });
        const auto refusing = HOOK(dll.module, ShellExecuteW, [&](auto...) { return ++starts, nullptr; });

        for (const wchar_t* program : {L"\\KLVStart.exe", L"\\TVQDesktopLauncher.exe"}) {
            ASSERT_TRUE(DeleteFileW((installMedia() + program).c_str()));
            expectFromEveryCommand(dll, {0, 1});
        }
        // A missing program is noticed before any start is tried.
        EXPECT_EQ(starts, 0);

        installProgram(installMedia() + installManager);
        // With the programs in place the three commands get as far as a start: 3 refusals in all,
        // and status 0.
        expectFromEveryCommand(dll, {0, 0});
        EXPECT_EQ(starts, 3);
    });
}
