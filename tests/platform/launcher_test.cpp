/*
 * Checks how the DLL finds a launcher folder, which command line it starts for a product id, and
 * what its exports return when a start fails. Each body runs inside inHost: it lays out launcher
 * programs or names their folder in the registry, calls an export, and compares the start or
 * journal taken afterwards. Programs and registry values pile up within one body, so the order of
 * the steps matters.
 */
#include <gmock/gmock.h>

#include "support/host.h"
#include "support/import_hook.h"
#include "support/sandbox.h"
#include "support/standins.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr wchar_t extraArgsVariable[] = L"TVQDesktopLauncherExtraCommandLineArguments";

// The backslash before KLVStart.exe is added here, so a folder that already ends with one is
// expected with two.
std::wstring commandLine(const std::wstring& folder, const std::wstring& appName) {
    return L'"' + folder + LR"(\KLVStart.exe" -run TVQDesktopLauncher -object "--AppName=)" + appName + L'"';
}

std::wstring registerLauncher(const std::wstring& folder, const std::wstring& subKey = {}) {
    setValue(HKEY_LOCAL_MACHINE, launcherKey + subKey, L"Path", scratch(folder));
    return installLauncher(folder);
}

}  // namespace

TEST(Launcher, StartsEachCompanionFromItsOwnFolderByItsEditionsId) {
    const struct {
        unsigned productId;
        std::wstring folder;
        // Indexed by isPlatform: the desktop id first, then the platform id. An empty id means
        // that StartApp must return 0 for this product there, while StartQEXClient must still
        // succeed.
        std::wstring appIds[2];
        std::wstring qexName;
    } companions[] = {
        {57, L"P\\win_b64\\code\\bin\\", {L"OMAVKVC_AP", L"TVQCKVN_AP"}, L"StartQEX_KVN"},
        {162, L"P\\A\\win_b64\\code\\bin\\", {L"OMAVLMC_AP", L"TVQCLUM_AP"}, L"StartQEX_LUM"},
        {132, L"P\\A\\B", {L"OMAVTSC_AP", L""}, L"StartQEX_TSL"},
        {160, L"P\\", {L"", L"TVQABX_AP"}, L"StartQEX_ABR"},
        {161, L"P\\A\\B", {L"", L""}, L"StartQEX"},
    };
    for (const bool isPlatform : {false, true}) {
        inHost(isPlatform ? platformHost : desktopHost, [&](Library& dll) {
            for (const auto& app : companions) {
                const std::wstring folder = installLauncher(app.folder);
                const std::wstring& appId = app.appIds[isPlatform];
                EXPECT_EQ(dll.tvSecVDL_StartApp(app.productId, L""), !appId.empty()) << app.productId;
                if (!appId.empty()) {
                    EXPECT_EQ(takeStart().commandLine, commandLine(folder, appId));
                }
                ASSERT_EQ(dll.tvSecVDL_StartQEXClient(app.productId), 1);
                EXPECT_EQ(takeStart().commandLine, commandLine(folder, app.qexName));
            }
            ASSERT_EQ(dll.tvSec_StartQEXClient(), 1);
            const Start start = takeStart();
            EXPECT_EQ(start.commandLine, commandLine(scratch(L"P\\A\\B"), L"StartQEX"));
            // startHost gives the host its scratch folder as current directory, and the start is
            // expected to run there rather than in the launcher's folder.
            EXPECT_EQ(start.workingFolder + L'\\', scratch(L""));
            EXPECT_EQ(start.showCommand, SW_HIDE);
        });
    }
}

TEST(Launcher, TakesTheFirstFolderThatHoldsTheLauncher) {
    inHost(desktopHost, [](Library& dll) {
        const auto expectStartFrom = [&](const std::wstring& folder, unsigned productId = 162) {
            ASSERT_EQ(dll.tvSecVDL_StartQEXClient(productId), 1) << folder;
            EXPECT_THAT(takeStart().commandLine, testing::StartsWith(L'"' + folder + L"\\KLVStart.exe"));
        };
        EXPECT_EQ(dll.tvSecVDL_StartApp(162, L""), 0);

        const std::wstring common = registerLauncher(L"for all");
        expectStartFrom(common);
        expectStartFrom(registerLauncher(L"korvane", L"\\Korvane"), 57);
        expectStartFrom(registerLauncher(L"tessaly", L"\\Tessaly"), 132);
        expectStartFrom(registerLauncher(L"ambrel", L"\\Ambrel"), 160);
        // Until now 162 was served from the common key; a value under its own subkey goes first.
        expectStartFrom(registerLauncher(L"lumetra", L"\\Lumetra"));

        // The user's value hides the machine's even when it leads nowhere.
        setValue(HKEY_CURRENT_USER, launcherKey + L"\\Lumetra", L"Path", scratch(L"nowhere"));
        expectStartFrom(common);
        // A launcher in the win_b64 folder next to the host's own folder beats both registry keys.
        expectStartFrom(installLauncher(L"P\\A\\win_b64\\code\\bin\\"));
    });
}

TEST(Launcher, AnyOutputCountsAsSuccessAndNothingElseDoes) {
    inHost(desktopHost, [](Library& dll) {
        const std::wstring startup = registerLauncher(L"bin") + L"\\KLVStart.exe";
        // Output decides, not the exit code: "x" with code 1 succeeds, no output with code 0
        // fails.
        scriptProgram("x", 1);
        EXPECT_EQ(dll.tvSecVDL_StartApp(162, L""), 1);
        scriptProgram("", 0);
        EXPECT_EQ(dll.tvSecVDL_StartApp(162, L""), 0);

        makeFile(startup, "");
        EXPECT_EQ(dll.tvSecVDL_StartApp(162, L""), 0);
    });
}

TEST(Launcher, ExtraArgumentsTravelInAVariableThatStaysSet) {
    inHost(desktopHost, [](Library& dll) {
        registerLauncher(L"bin");
        // The order matters: the first pass sets the variable, and the empty and null arguments
        // after it must leave that value alone.
        for (const wchar_t* extraArgs : {L"-open \"é b\"", L"", static_cast<const wchar_t*>(nullptr)}) {
            ASSERT_EQ(dll.tvSecVDL_StartApp(162, extraArgs), 1);
            EXPECT_THAT(takeStart().variables, ElementsAre(Pair(extraArgsVariable, L"-open \"é b\"")));
        }

        const auto failing = FAIL_CALLS(dll.module, SetEnvironmentVariableW, FALSE);
        EXPECT_EQ(dll.tvSecVDL_StartApp(162, L"-open other"), 0);
        EXPECT_THAT(takeJournal(), IsEmpty());
    });
}

TEST(Launcher, AMissingProgramStartsNothingAndSetsNothing) {
    inHost(desktopHost, [](Library& dll) {
        for (const wchar_t* program : {L"\\KLVStart.exe", L"\\TVQDesktopLauncher.exe"}) {
            ASSERT_TRUE(DeleteFileW((registerLauncher(L"bin") + program).c_str()));
            EXPECT_EQ(dll.tvSecVDL_StartApp(162, L"X"), 0);
            EXPECT_EQ(dll.tvSec_StartQEXClient(), 0);
        }
        EXPECT_THAT(takeJournal(), IsEmpty());
        // With no buffer, a variable that exists would give the size it needs, at least 1 for the
        // terminator, so 0 means that it is not set.
        EXPECT_EQ(GetEnvironmentVariableW(extraArgsVariable, nullptr, 0), 0U);

        // Those starts asked for the edition all the same, and so fixed it.
        makeFile(scratch(L"P\\A\\B\\Vandrel.dat"));
        // platformHost differs from desktopHost only by this file, which comes too late here to
        // change the answer.
        EXPECT_EQ(dll.tvSec_IsVDL(), 0);
    });
}
