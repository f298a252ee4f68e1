/*
 * Checks exports in both kinds of host: the version texts, including what happens when they cannot
 * be allocated, and initialising and terminating, followed by an unload while the host runs on.
 */
#include <gtest/gtest.h>

#include "support/host.h"
#include "support/import_hook.h"

TEST(LibraryExports, GiveTheVersionTextsOrNullWhenTheyCannotBeAllocated) {
    for (const Host& host : {desktopHost, platformHost}) {
        inHost(host, [](Library& dll) {
            EXPECT_EQ(askText(dll.tvSec_GetBuildNumber), (TextAnswer{1, L"34.2.1.0001"}));
            EXPECT_EQ(askText(dll.tvSec_getVerStr), (TextAnswer{1, L"34.0"}));

            // Failure must reach the caller twice over, as result 0 and as a null text, for as
            // long as this hook is in scope.
            const auto failing = FAIL_CALLS(dll.module, SysAllocString, nullptr);
            EXPECT_EQ(askText(dll.tvSec_GetBuildNumber), (TextAnswer{0, std::nullopt}));
            EXPECT_EQ(askText(dll.tvSec_getVerStr), (TextAnswer{0, std::nullopt}));
        });
    }
}

TEST(LibraryExports, ADesktopHostInitialisesAndTerminatesAgainAndAgain) {
    inHost(desktopHost, [](Library& dll) {
        // Both rounds use the same load, so terminating must leave the library ready to be
        // initialised again.
        for (const unsigned productId : {1, 999}) {
            EXPECT_EQ(initialize(dll, productId), (StatusAnswer{1, 0}));
            EXPECT_EQ(askStatus(dll.tvSec_Terminate), (StatusAnswer{1, 0}));
        }
        dll.unload();
    });
}

TEST(LibraryExports, APlatformHostTerminates) {
    inHost(platformHost, [](Library& dll) {
        EXPECT_EQ(askStatus(dll.tvSec_Terminate), (StatusAnswer{1, 0}));
        dll.unload();
    });
}
