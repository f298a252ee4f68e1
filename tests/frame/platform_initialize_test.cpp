/*
 * Exercises initialising in a platform host, where it signs the user in through one of two back
 * ends. On success the user's name reaches the companion applications started later, as an
 * environment variable. On failure the call gives 0 with status 3 and shows one error box that
 * names the product. failToInitialize checks those answers and hands the box back, so the tests
 * need only compare its contents.
 */
#include <gmock/gmock.h>

#include "support/dialog.h"
#include "support/host.h"
#include "support/sandbox.h"
#include "support/standins.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr wchar_t userNameVariable[] = L"TVQDesktopLauncherUserName";

// The call runs inside answerDialogs because it cannot return until its error box has been
// answered.
Dialog failToInitialize(const Library& dll, unsigned productId) {
    const auto dialogs = answerDialogs([&] { EXPECT_EQ(initialize(dll, productId), (StatusAnswer{0, 3})); });
    EXPECT_EQ(dialogs.size(), 1U);
    // Asked without a buffer, the function returns the size needed with the terminator, so even an
    // empty variable would give 1; 0 means that it is not set.
    EXPECT_EQ(GetEnvironmentVariableW(userNameVariable, nullptr, 0), 0U);
    // at throws when no box appeared, where an index would read past the end.
    return dialogs.at(0);
}

}  // namespace

TEST(PlatformInitialize, SignsInAndHandsTheUsersNameToCompanionApplications) {
    for (const auto useBackEnd : {useLoginClient, useComLoginManager}) {
        inHost(platformHost, [&](Library& dll) {
            useBackEnd();
            installLauncher(L"P\\A\\win_b64\\code\\bin");
            // The second sign-in happens in the same load, so a name kept from the first would
            // show up in the second start.
            for (const wchar_t* name : {L"Zoë Ōno", L"second user"}) {
                SetEnvironmentVariableW(L"STANDIN_USER", name);
                // Starting from -1 proves that the call itself wrote the 0 checked below.
                int status = -1;
                EXPECT_THAT(answerDialogs([&] { EXPECT_EQ(dll.tvSec_InitializeEx(162, &status, 8, 0), 1); }),
                            IsEmpty());
                EXPECT_EQ(status, 0);
                ASSERT_EQ(dll.tvSecVDL_StartApp(162, L""), 1);
                EXPECT_THAT(takeStart().variables, ElementsAre(Pair(userNameVariable, name)));
            }
        });
    }
}

TEST(PlatformInitialize, AFailedSignInShowsWhyInAnErrorBox) {
    inHost(platformHost, [](Library& dll) {
        const Dialog dialog = failToInitialize(dll, 65);
        EXPECT_EQ(dialog.title, L"TARVIK Ambrel Schematic Professional");
        EXPECT_EQ(dialog.content,
                  L"TARVIK Login Manager is not installed. Reinstall TARVIK Ambrel Schematic Professional or "
                  L"install TARVIK Login Manager.");
        EXPECT_THAT(dialog.buttons, ElementsAre(L"OK"));
        EXPECT_TRUE(dialog.hasIcon);

        dll.reload();
        // Now a client is there but refuses, so the same status 3 comes with the other text, which
        // speaks of the connection instead of a missing installation.
        useLoginClient();
        failCall(L"login", 7);
        EXPECT_EQ(
            failToInitialize(dll, 1).content,
            L"TARVIK Design could not log you in. Check your connection, then start TARVIK Design again.");
    });
}

TEST(PlatformInitialize, TheHostsVersionResourceCanNameTheProduct) {
    // DisplayName goes before ProductName, but an empty one does not fall through to it: product
    // 162 then gets its built-in name. Product 57 has none, so without version strings its name
    // stays empty.
    const struct {
        std::map<std::wstring, std::wstring> versionStrings;
        unsigned productId;
        const wchar_t* name;
    } cases[] = {
        {{{L"DisplayName", L"Shown"}, {L"ProductName", L"Named"}}, 162, L"Shown"},
        {{{L"DisplayName", L""}, {L"ProductName", L"Named"}}, 162, L"TARVIK Lumetra"},
        {{{L"ProductName", L"Named"}}, 57, L"Named"},
        {{}, 57, L""},
    };
    for (const auto& row : cases) {
        inHost({.files = platformHost.files, .versionStrings = row.versionStrings}, [&](Library& dll) {
            EXPECT_THAT(failToInitialize(dll, row.productId).content,
                        testing::HasSubstr(L"Reinstall " + std::wstring(row.name) + L" or"));
        });
    }
}

TEST(RussianUser, SeesTheFailureBoxInRussian) {
    inHost(platformHost, [](Library& dll) {
        useComLoginManager();
        // The refusal comes from the COM login manager this time, and must lead to the same kind
        // of message as a refusing client.
        failCall(L"sign in");
        EXPECT_EQ(failToInitialize(dll, 162).content,
                  L"Не удалось выполнить вход в TARVIK Lumetra. Проверьте подключение и снова запустите "
                  L"TARVIK Lumetra.");
    });
}
