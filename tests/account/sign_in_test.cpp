#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "support/host.h"
#include "support/import_hook.h"
#include "support/sandbox.h"
#include "support/standins.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const TextAnswer done{1, L""};

TextAnswer loginFailed(const std::wstring& reason = {}) {
    return {0, L"Login to TARVIK Design failed\n\n" + reason};
}

// The full stop follows even an empty reason, so the text then ends in two line breaks and a lone
// full stop.
TextAnswer logoutFailed(const std::wstring& reason = {}) {
    return {0, L"Logout failed\n\n" + reason + L"."};
}

using Menu = std::array<int, 6>;
constexpr Menu offersNothing{0, 0, 0, 0, 0, 0};
// The last two entries are 1 whether or not somebody is signed in: they follow the back end, and
// the first four follow the user.
constexpr Menu offersLogin{1, 1, 0, 0, 1, 1};
constexpr Menu offersLogoff{0, 0, 1, 1, 1, 1};

Menu menuOf(const Library& dll) {
    return {dll.tvSec_IsShowLogin(),    dll.tvSec_IsEnableLogin(), dll.tvSec_IsShowLogoff(),
            dll.tvSec_IsEnableLogoff(), dll.tvSec_IsShowLoginEx(), dll.tvSec_IsShowLogoffEx()};
}

// CoGetApartmentType fails on a thread that is in no apartment, so this finds out without
// initialising COM itself.
bool threadHasCom() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
}

}  // namespace

TEST(SignIn, TheMenuFollowsTheUserOverEitherBackEnd) {
    for (const auto useBackEnd : {useLoginClient, useComLoginManager}) {
        inHost(desktopHost, [&](Library& dll) {
            useBackEnd();
            EXPECT_EQ(menuOf(dll), offersNothing);
            initialize(dll, 1);
            // Asking whether the sign-in can be shown must not start COM on the host's thread;
            // hence the check straight after it, before the rest of the menu is read.
            EXPECT_EQ(dll.tvSec_IsShowLoginEx(), 1);
            EXPECT_FALSE(threadHasCom()) << "the manager was created too early";

            EXPECT_EQ(menuOf(dll), offersLogin);
            SetEnvironmentVariableW(L"STANDIN_USER", L"");
            EXPECT_EQ(askText(dll.tvSecOnline_Login), done);
            EXPECT_EQ(menuOf(dll), offersLogoff);
            EXPECT_EQ(askText(dll.tvSecOnline_Logoff), done);
            EXPECT_EQ(menuOf(dll), offersLogin);

            askStatus(dll.tvSec_Terminate);
            EXPECT_EQ(menuOf(dll), offersNothing);
        });
    }
}

TEST(SignIn, ThePlatformEditionHasNoCommands) {
    inHost(platformHost, [](Library& dll) {
        useLoginClient();
        ASSERT_EQ(initialize(dll, 1).result, 1);
        // Drops what the initialisation recorded, so that the empty journal below speaks for the
        // menu and the two commands alone.
        takeJournal();
        EXPECT_EQ(menuOf(dll), offersNothing);
        EXPECT_EQ(askText(dll.tvSecOnline_Login), (TextAnswer{0, std::nullopt}));
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), (TextAnswer{0, std::nullopt}));
        EXPECT_THAT(takeJournal(), IsEmpty());
    });
}

TEST(SignIn, OnlyADwordZeroSelectsTheClientAndOnlyOnce) {
    inHost(desktopHost, [](Library& dll) {
        installLoginClient();
        useComLoginManager();
        // The sign-in has to succeed through either back end; the last line of the journal tells
        // which one carried it out.
        const auto signsInThroughClient = [&] {
            EXPECT_EQ(askText(dll.tvSecOnline_Login), done);
            return takeJournal().back() == L"login client: login";
        };
        EXPECT_FALSE(signsInThroughClient());
        // The choice was already made by the sign-in above, so the new value counts only after the
        // reload.
        setValue(HKEY_LOCAL_MACHINE, switchKey, L"EnableTrvLoginManager", 0UL);
        EXPECT_FALSE(signsInThroughClient());
        dll.reload();
        EXPECT_TRUE(signsInThroughClient());

        // A string "0" is not a DWORD zero, so COM is selected again.
        setValue(HKEY_LOCAL_MACHINE, switchKey, L"EnableTrvLoginManager", L"0");
        dll.reload();
        EXPECT_FALSE(signsInThroughClient());
        setValue(HKEY_CURRENT_USER, switchKey, L"EnableTrvLoginManager", 2);
        dll.reload();
        EXPECT_FALSE(signsInThroughClient());
    });
}

TEST(SignIn, TheComLoginManagerIsInstalledWhenItsCodeBaseExists) {
    inHost(desktopHost, [](Library& dll) {
        const std::wstring file = makeFile(scratch(L"manager.dll"));
        std::wstring url = L"file:///" + file;
        std::replace(url.begin(), url.end(), L'\\', L'/');
        std::wstring tooLong = file;
        while (tooLong.size() < 512) {
            tooLong += L"file:///";
        }
        const std::pair<std::wstring, int> cases[] = {{url, 1},        {file, 1}, {L"file:///" + url, 1},
                                                      {url + L"x", 0}, {L"", 0},  {tooLong, 0}};
        for (const auto& [codeBase, installed] : cases) {
            setValue(HKEY_CLASSES_ROOT, comServerKey, L"CodeBase", codeBase);
            // Loads the library afresh, so that the answer for the previous row cannot be carried
            // over.
            dll.reload();
            initialize(dll, 1);
            EXPECT_EQ(dll.tvSec_IsShowLoginEx(), installed) << codeBase;
        }
    });
}

TEST(SignIn, WithoutTheSelectedComLoginManagerNothingIsOfferedAndTheClientIsNotUsed) {
    inHost(desktopHost, [](Library& dll) {
        installLoginClient();
        initialize(dll, 1);
        EXPECT_EQ(menuOf(dll), offersNothing);
        EXPECT_THAT(takeJournal(), IsEmpty());

        useComLoginManager();  // Too late for this process.
        EXPECT_EQ(askText(dll.tvSecOnline_Login), loginFailed());
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), logoutFailed());
        // One client is constructed for both commands, but it is asked neither to sign in nor to
        // sign out: it must not step in for the missing COM manager.
        EXPECT_THAT(takeJournal(), ElementsAre(L"login client: construct", L"  language 0"));
    });
}

TEST(SignIn, AComSignInStopsAtTheFirstCallThatFails) {
    inHost(desktopHost, [](Library& dll) {
        useComLoginManager();
        initialize(dll, 1);
        // Grows by one call per round, because each round fails one step later. When "run manager"
        // fails, the journal holds "create manager" and "run manager" and nothing after them. It
        // also shows that a new attempt starts again from the first step.
        std::vector<std::wstring> calls;
        for (const wchar_t* call : {L"create manager", L"run manager", L"interface of manager", L"sign in",
                                    L"create user", L"run user", L"interface of user", L"query user"}) {
            failCall(call);
            calls.push_back(L"COM login manager: " + std::wstring(call));
            EXPECT_EQ(askText(dll.tvSecOnline_Login), loginFailed());
            EXPECT_EQ(takeJournal(), calls);
        }
        // Here the calls themselves get through but yield no user, which must count as a failed
        // sign-in too.
        failCall(L"no user");
        EXPECT_EQ(askText(dll.tvSecOnline_Login), loginFailed());
        EXPECT_EQ(menuOf(dll), offersLogin);
    });
}

TEST(SignIn, AComSignOutThatFailsSaysSoAndForgetsTheUserOnceItHasReachedTheManager) {
    inHost(desktopHost, [](Library& dll) {
        useComLoginManager();
        initialize(dll, 1);
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), done) << "needs no user";
        ASSERT_EQ(askText(dll.tvSecOnline_Login), done);

        // The manager cannot even be created, so neither command reaches it, and the user from the
        // earlier sign-in is kept.
        failCall(L"create manager");
        EXPECT_EQ(askText(dll.tvSecOnline_Login), loginFailed());
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), logoutFailed());
        EXPECT_EQ(menuOf(dll), offersLogoff);

        // This time the manager is reached. The failure is still reported, but the user is
        // forgotten, so the menu offers the login again.
        failCall(L"sign out");
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), logoutFailed());
        EXPECT_EQ(menuOf(dll), offersLogin);
    });
}

TEST(SignIn, WhatTheClientThrowsBecomesTheReason) {
    // Codes 7, 3 and 5 have a text of their own. Any other code tried here, and a failure without
    // a code, gives an empty reason.
    const std::pair<std::optional<int>, std::wstring> cases[] = {
        {7, L"Your computer is not connected to the internet"},
        {3, L"Unable to Connect to the Authentication Server"},
        {5, L"Bad server response"},
        {0, L""},
        {9, L""},
        {std::nullopt, L""},
    };
    inHost(desktopHost, [&](Library& dll) {
        useLoginClient();
        initialize(dll, 1);
        for (const auto& [errorCode, reason] : cases) {
            ASSERT_EQ(askText(dll.tvSecOnline_Login), done);
            failCall(L"login", errorCode);
            EXPECT_EQ(askText(dll.tvSecOnline_Login), loginFailed(reason));
            // A failed sign-in leaves the user of the sign-in before it in place.
            EXPECT_EQ(menuOf(dll), offersLogoff);

            failCall(L"logout", errorCode);
            EXPECT_EQ(askText(dll.tvSecOnline_Logoff), logoutFailed(reason));
            // A failed sign-out forgets the user all the same, so the next row starts from a
            // signed-out state.
            EXPECT_EQ(menuOf(dll), offersLogin);
        }
        // Unlike the COM manager, which signs out without a user, the client's path fails here and
        // must do so without calling the client.
        takeJournal();
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), logoutFailed());
        EXPECT_THAT(takeJournal(), IsEmpty()) << "nobody was signed in";
    });
}

TEST(SignIn, MessagesAndTheClientSpeakTheUsersLanguage) {
    // The primary language, the low ten bits, is not enough to choose by: 0x0404, 0x0804 and
    // 0x0C04 share 0x004, yet the first two have different texts and numbers and the third falls
    // back to English and 0. The same holds for 0x0416 and 0x0816.
    const struct {
        LANGID id;
        std::wstring logoutFailed;
        int clientsNumber;
    } cases[] = {
        {0x0404, L"登出失敗\n\n。", 3},
        {0x0804, L"注销失败\n\n。", 4},
        {0x0405, L"Odhlášení se nezdařilo\n\n.", 5},
        {0x0C0C, L"Echec de la déconnexion\n\n.", 2},
        {0x0C07, L"Abmeldung fehlgeschlagen\n\n.", 6},
        {0x0410, L"Disconnessione non riuscita\n\n.", 9},
        {0x0411, L"ﾛｸﾞｱｳﾄが失敗しました\n\n。", 1},
        {0x0412, L"로그아웃 실패\n\n.", 11},
        {0x0415, L"Niepowodzenie wylogowywania\n\n.", 8},
        {0x0416, L"Falha ao sair\n\n.", 12},
        {0x0419, L"Сбой выхода\n\n.", 10},
        {0x080A, L"Error de cierre de sesión\n\n.", 7},
        {0x041F, L"Oturum kapatma başarısız\n\n.", 13},
        {0x0C04, L"Logout failed\n\n.", 0},  // Hong Kong
        {0x0816, L"Logout failed\n\n.", 0},  // Portugal
        {0x0439, L"Logout failed\n\n.", 0},  // Hindi
    };
    inHost(desktopHost, [&](Library& dll) {
        useLoginClient();
        for (const auto& language : cases) {
            dll.reload();
            // Set after the reload, because it hooks the module just loaded, and before the first
            // command, which constructs the client and hands it the language.
            const auto user = HOOK(dll.module, GetUserDefaultLangID, [&](auto) { return language.id; });
            // Nobody is signed in, so the sign-out fails with an empty reason and the localised
            // heading shows without any call being made to fail.
            EXPECT_EQ(askText(dll.tvSecOnline_Logoff), (TextAnswer{0, language.logoutFailed}));
            EXPECT_THAT(takeJournal(), Contains(L"  language " + std::to_wstring(language.clientsNumber)));
        }
    });
}

TEST(SignIn, TheClientComesFromTheLibrarysFolderOrTheApplicationsButNeverTheCurrentOne) {
    // With a client in both folders the library's own wins; with none in either, the sign-in must
    // fail whatever the current folder holds.
    const struct {
        std::vector<const wchar_t*> installedIn;
        const wchar_t* loadedFrom;
    } cases[] = {{{L"app", L"lib"}, L"lib"}, {{L"app"}, L"app"}, {{}, nullptr}};
    for (const auto& row : cases) {
        inHost({L"app\\host.exe", L"lib\\renamed.dll"}, [&](Library& dll) {
            useLoginClient();
            SetCurrentDirectoryW(scratch(L"P\\A\\B").c_str());
            std::for_each(row.installedIn.begin(), row.installedIn.end(), installLoginClient);

            EXPECT_EQ(askText(dll.tvSecOnline_Login).result, row.loadedFrom != nullptr);
            // The client's DLL has to stay loaded after the library is gone, so its full path can
            // still be looked up here to tell which copy was used.
            dll.unload();
            if (row.loadedFrom) {
                EXPECT_TRUE(GetModuleHandleW((scratch(row.loadedFrom) + L"\\tvloginclientclr.dll").c_str()));
            }
        });
    }
}

TEST(SignIn, AClientThatCannotBeCreatedIsAFailureWithoutAReason) {
    // In turn: a file that cannot be loaded, a DLL that loads but is not the client, and a
    // constructor that fails with and without a code. Code 7 has a text when a login fails, but
    // must give none here.
    const std::function<void()> spoilers[] = {
        [] { makeFile(installLoginClient(), "not a DLL"); },
        [] { copyFile(built(L"standins\\standin_login_manager.dll"), installLoginClient()); },
        [] { failCall(L"construct", 7); },
        [] { failCall(L"construct"); },
    };
    for (const auto& spoil : spoilers) {
        inHost(desktopHost, [&](Library& dll) {
            useLoginClient();
            spoil();
            initialize(dll, 1);
            {
                // Looks at the error mode at the moment of loading, since the library has to
                // change it for that call only; the check after this block expects it back at 0.
                const auto quiet = HOOK(dll.module, LoadLibraryExW, [](auto real, auto... arguments) {
                    EXPECT_TRUE(GetThreadErrorMode() & SEM_FAILCRITICALERRORS) << "Windows would show a box";
                    return real(arguments...);
                });
                EXPECT_EQ(askText(dll.tvSecOnline_Login), loginFailed());
            }
            EXPECT_EQ(GetThreadErrorMode(), 0U);
            EXPECT_EQ(askText(dll.tvSecOnline_Logoff), logoutFailed());
            dll.unload();
            // No destroy line may appear, since no client came into being. Each also accepts an
            // empty journal, as when the DLL could not be loaded.
            EXPECT_THAT(takeJournal(), testing::Each(L"login client: construct"));
        });
    }
}

TEST(SignIn, AMessageThatCannotBeAllocatedIsNullBesideTheTrueOutcome) {
    inHost(desktopHost, [](Library& dll) {
        useLoginClient();
        // The result must stay true without its message: the sign-in and the first sign-out give
        // 1, and the second sign-out gives 0 because nobody is signed in any more.
        const auto failing = FAIL_CALLS(dll.module, SysAllocString, nullptr);
        EXPECT_EQ(askText(dll.tvSecOnline_Login), (TextAnswer{1, std::nullopt}));
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), (TextAnswer{1, std::nullopt}));
        EXPECT_EQ(askText(dll.tvSecOnline_Logoff), (TextAnswer{0, std::nullopt}));
    });
}

TEST(SignIn, UnloadingDestroysTheClientEvenIfThatThrowsAndExitingLeavesItAlone) {
    for (const auto useBackEnd : {useLoginClient, useComLoginManager}) {
        inHost(desktopHost, [&](Library& dll) {
            // Installed for the COM back end as well, because the library constructs a client
            // there too and must destroy it on unloading.
            installLoginClient();
            useBackEnd();
            ASSERT_EQ(askText(dll.tvSecOnline_Login), done);
            failCall(L"destroy", 5);
            takeJournal();
            dll.unload();
            EXPECT_THAT(takeJournal(), ElementsAre(L"login client: destroy"));
            EXPECT_FALSE(threadHasCom());
        });
        // The stand-in client spoils the host's exit code when it is called after its own shutdown.
        inHost(desktopHost, [&](Library& dll) {
            installLoginClient();
            useBackEnd();
            // No unload follows, so the library is still loaded when the host exits.
            EXPECT_EQ(askText(dll.tvSecOnline_Login), done);
        });
    }
}

TEST(SignIn, UnloadingNeverTakesAwayTheHostsOwnCom) {
    // Every successful CoInitializeEx needs one CoUninitialize on the same thread, and a refused
    // one, as for a thread already in the other kind of apartment, needs none. One too many from
    // the library would end the host's COM.
    const struct {
        COINIT hostsApartment;
        bool signInOnAnotherThread;
    } cases[] = {
        {COINIT_APARTMENTTHREADED, false}, {COINIT_MULTITHREADED, false}, {COINIT_APARTMENTTHREADED, true}};
    for (const auto& row : cases) {
        inHost(desktopHost, [&](Library& dll) {
            useComLoginManager();
            ASSERT_EQ(CoInitializeEx(nullptr, row.hostsApartment), S_OK);
            const auto signIn = [&] { EXPECT_EQ(askText(dll.tvSecOnline_Login), done); };
            // The other thread has ended before the unload, so whatever was initialised there must
            // not be undone on the host's thread.
            row.signInOnAnotherThread ? std::jthread(signIn).join() : signIn();
            dll.unload();
            EXPECT_TRUE(threadHasCom());
            CoUninitialize();
            // COM ends with the host's single call, so the library has left no initialisation of
            // its own behind.
            EXPECT_FALSE(threadHasCom());
        });
    }
}
