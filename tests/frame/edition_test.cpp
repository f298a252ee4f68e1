/*
 * Checks how the library settles on its edition, which tvSec_IsVDL reports as 1 or 0. The tests
 * lay out a host, a library and a Vandrel.dat marker in chosen folders, load the library and ask.
 * The first call that needs the edition fixes it until a reload, so the order of calls matters as
 * much as the files.
 */
#include <gtest/gtest.h>

#include "support/host.h"
#include "support/import_hook.h"
#include "support/sandbox.h"

TEST(Edition, FollowsTheMarkerBesideTheHostOrAboveKorvane) {
    // With korvane.exe beside the host, the marker is sought one folder higher, and one beside the
    // host no longer counts.
    const std::pair<std::vector<std::wstring>, int> cases[] = {
        {{}, 0},
        {{L"P\\A\\B\\Vandrel.dat"}, 1},
        {{L"P\\A\\B\\Vandrel.dat\\"}, 1},
        {{L"P\\A\\Vandrel.dat"}, 0},
        {{L"P\\A\\Vandrel.dat", L"P\\A\\B\\korvane.exe"}, 1},
        {{L"P\\A\\Vandrel.dat", L"P\\A\\B\\korvane.exe\\"}, 1},
        {{L"P\\A\\B\\Vandrel.dat", L"P\\A\\B\\korvane.exe"}, 0},
    };
    for (const auto& row : cases) {
        inHost({.files = row.first}, [&](Library& dll) { EXPECT_EQ(dll.tvSec_IsVDL(), row.second); });
    }
}

TEST(Edition, TheLibrarysFolderDecidesForTheMainApplicationUnlessIsVdlComesFirst) {
    // Only one of the two folders holds the marker, so the answer tells which was searched. In the
    // first row the build number is asked first, lib is searched, and the result is 1; in the
    // third tvSec_IsVDL comes first, app is searched, and the same marker gives 0. The
    // executable's name must match whole, in any case: xtarvmain.exe and tarvmain.exe.exe are
    // judged by the host's folder.
    const struct {
        const wchar_t* exe;
        const wchar_t* library;
        const wchar_t* marker;
        bool isVdlFirst;
        int isPlatform;
    } cases[] = {
        {L"app\\TarvMain.EXE", L"lib\\tvsecwrap.dll", L"lib\\Vandrel.dat", false, 1},
        {L"app\\tarvmain.exe", L"lib\\tvsecwrap.dll", L"app\\Vandrel.dat", false, 0},
        {L"app\\tarvmain.exe", L"lib\\tvsecwrap.dll", L"lib\\Vandrel.dat", true, 0},
        {L"app\\tarvmain.exe", L"lib\\tvsecwrap.dll", L"app\\Vandrel.dat", true, 1},
        {L"app\\tarvmain.exe", L"app\\renamed.dll", L"app\\Vandrel.dat", false, 0},
        {L"app\\xtarvmain.exe", L"lib\\tvsecwrap.dll", L"lib\\Vandrel.dat", false, 0},
        {L"app\\tarvmain.exe.exe", L"lib\\tvsecwrap.dll", L"app\\Vandrel.dat", false, 1},
    };
    for (const auto& row : cases) {
        inHost({row.exe, row.library, {row.marker}}, [&](Library& dll) {
            if (row.isVdlFirst) {
                dll.tvSec_IsVDL();
            }
            askText(dll.tvSec_GetBuildNumber);
            EXPECT_EQ(dll.tvSec_IsVDL(), row.isPlatform);
        });
    }
}

TEST(Edition, NeverChangesWhileTheLibraryIsLoaded) {
    inHost(desktopHost, [](Library& dll) {
        EXPECT_EQ(dll.tvSec_IsVDL(), 0);
        // The marker comes too late for the loaded library, which has already decided; only the
        // reload looks again.
        makeFile(scratch(L"P\\A\\B\\Vandrel.dat"));
        EXPECT_EQ(dll.tvSec_IsVDL(), 0);
        dll.reload();
        EXPECT_EQ(dll.tvSec_IsVDL(), 1);
    });
}

TEST(Edition, AMarkerPathThatCannotBeMadeNeverFallsBackOnTheCurrentFolder) {
    // None of these can be had as a real host's path, so the library is told so, and finds whatever it seeks.
    const std::wstring hostPaths[] = {
        L"",
        L"C:\\host.exe",
        L"C:\\" + std::wstring(250, L'x') + L"\\host.exe",
        L"C:\\" + std::wstring(500, L'x') + L"\\host.exe",
    };
    for (const std::wstring& hostPath : hostPaths) {
        inHost(desktopHost, [&](Library& dll) {
            const auto path =
                HOOK(dll.module, GetModuleFileNameW, [&](auto, HMODULE, wchar_t* out, DWORD size) {
                    // copy returns the number of characters written, at most size, so a path cut
                    // short reports a full buffer as the real function does.
                    return static_cast<DWORD>(hostPath.copy(out, size));
                });
            const auto found = HOOK(dll.module, GetFileAttributesW, [](auto, const wchar_t* sought) {
                // A bare file name would be found here and turn the answer into 1, so a failed
                // join must not be looked up at all.
                return *sought ? FILE_ATTRIBUTE_NORMAL : INVALID_FILE_ATTRIBUTES;
            });
            EXPECT_EQ(dll.tvSec_IsVDL(), 0);
        });
    }
}
