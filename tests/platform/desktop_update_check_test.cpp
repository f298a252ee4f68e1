/*
 * Checks the desktop edition's update check, which looks up an updater in the registry and starts
 * it without waiting. registerUpdater writes the registry value and installs the program it names;
 * checkForUpdates calls the export and returns the recorded start, from which the tests read the
 * chosen program and the product name. A failed check gives 0, with status 1 when there is no
 * updater and 2 when the shell refuses.
 */
#include <gmock/gmock.h>

#include "support/host.h"
#include "support/import_hook.h"
#include "support/sandbox.h"
#include "support/standins.h"

namespace {

// Returns the installed program's path, so that a test can tell by it which hive's updater was
// started.
std::wstring registerUpdater(HKEY hive, const std::wstring& file, DWORD type = REG_SZ) {
    setValue(hive, updaterKey, L"IMPrototype", scratch(file), type);
    return installProgram(scratch(file));
}

Start checkForUpdates(const Library& dll) {
    const StatusAnswer answer = askStatus(dll.tvCheckForUpdates_CheckForUpdates);
    EXPECT_EQ(answer, (StatusAnswer{1, 0}));
    // After a failure there is no start to take, and the empty one makes the caller's own
    // comparison fail as well.
    return answer.result ? takeStart() : Start{};
}

// Matches only from the quote that closes the program's path, since the path before it varies with
// the scratch folder.
auto namesProduct(const std::wstring& name) {
    return testing::EndsWith(L"\" /check 0 /rtype 100 /launched_from_product " + name +
                             L" /launched_from_version 20260-40201-1100");
}

}  // namespace

TEST(DesktopUpdateCheck, OffersOnlyTheCheck) {
    inHost(desktopHost, [](Library& dll) {
        installProgram(installMedia() + L"\\TVQDesktopIM\\TVQDesktopIM.exe");
        initialize(dll, 162);
        EXPECT_EQ(dll.tvCheckForUpdates_IsShowCheckForUpdates(), 1);
        EXPECT_EQ(dll.tvCheckForUpdates_IsShowCheckForUpdatesEx(), 0);
        // In this edition the two Ex checks return 0 and leave the caller's status untouched,
        // which is what unwritten stands for.
        EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx1),
                  (StatusAnswer{0, StatusAnswer::unwritten}));
        EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx2),
                  (StatusAnswer{0, StatusAnswer::unwritten}));
    });
}

TEST(DesktopUpdateCheck, NamesTheRunningProductAndDoesNotWait) {
    const Host host{.versionStrings = {{L"ProductName", L"Tessaly Pró"}, {L"DisplayName", L"platform only"}}};
    inHost(host, [](Library& dll) {
        // The gate stays shut during the calls below, so a check that waited for its updater would
        // not come back.
        const Gate neverOpenedMeanwhile;
        registerUpdater(HKEY_LOCAL_MACHINE, L"updater.exe");
        // The first three have built-in names. Product 132 has none and takes the host's
        // ProductName; DisplayName is not used in this edition.
        const std::pair<unsigned, const wchar_t*> products[] = {{1, L"TARVIK Design"},
                                                                {65, L"TARVIK Ambrel Schematic Professional"},
                                                                {162, L"TARVIK Lumetra"},
                                                                {132, L"Tessaly Pró"}};
        // Nothing has been initialised yet, so there is no product to name.
        EXPECT_THAT(checkForUpdates(dll).commandLine, namesProduct(L"Unknown"));
        for (const auto& [productId, name] : products) {
            initialize(dll, productId);
            EXPECT_THAT(checkForUpdates(dll).commandLine, namesProduct(name));
        }
    });
    inHost(desktopHost, [](Library& dll) {
        registerUpdater(HKEY_LOCAL_MACHINE, L"updater.exe");
        // Product 132 again, but this host offers no ProductName either, which leaves Unknown.
        initialize(dll, 132);
        EXPECT_THAT(checkForUpdates(dll).commandLine, namesProduct(L"Unknown"));
    });
}

TEST(DesktopUpdateCheck, OnlyAWellFormedValueOfTheUsersReplacesTheMachinesUpdater) {
    inHost(desktopHost, [](Library& dll) {
        const std::wstring machines = registerUpdater(HKEY_LOCAL_MACHINE, L"machine.exe");
        const std::wstring users = registerUpdater(HKEY_CURRENT_USER, L"user.exe", REG_EXPAND_SZ);
        EXPECT_EQ(checkForUpdates(dll).program, users);

        // A number in place of a text is not well formed, so the machine's updater is used.
        setValue(HKEY_CURRENT_USER, updaterKey, L"IMPrototype", 0UL);
        EXPECT_EQ(checkForUpdates(dll).program, machines);
        // With its terminator this takes 261 characters, more than MAX_PATH; the 259 tried below
        // is accepted.
        setValue(HKEY_CURRENT_USER, updaterKey, L"IMPrototype", std::wstring(260, L'x'));
        EXPECT_EQ(checkForUpdates(dll).program, machines);

        // These are taken, and name nothing.
        SetEnvironmentVariableW(L"UPDATER", users.c_str());
        // Unlike the malformed values, these do not fall back on the machine's updater, although
        // it is installed. %UPDATER% is not expanded either, even though its type is REG_EXPAND_SZ
        // and the variable names a real program.
        for (const std::wstring& path :
             {std::wstring(259, L'x'), std::wstring(), std::wstring(L"%UPDATER%")}) {
            setValue(HKEY_CURRENT_USER, updaterKey, L"IMPrototype", path, REG_EXPAND_SZ);
            EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdates), (StatusAnswer{0, 1})) << path;
        }
    });
}

TEST(DesktopUpdateCheck, TellsAMissingUpdaterFromARefusingShell) {
    inHost(desktopHost, [](Library& dll) {
        // ShellExecuteW reports success with a value above 32, so 32 is the highest that still
        // means failure.
        const auto refusing = FAIL_CALLS(dll.module, ShellExecuteW, reinterpret_cast<HINSTANCE>(32));
        // With nothing registered the search fails before the shell is asked, hence 1 and not 2.
        EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdates), (StatusAnswer{0, 1}));
        registerUpdater(HKEY_CURRENT_USER, L"updater.exe");
        EXPECT_EQ(askStatus(dll.tvCheckForUpdates_CheckForUpdates), (StatusAnswer{0, 2}));
    });
}
