/*
 * Checks how the media folder is looked up through the registry and what the result keeps. The
 * code is called directly in the test process, without inHost.
 */
#include "platform/media.h"

#include <gmock/gmock.h>

#include "support/sandbox.h"
#include "support/standins.h"

TEST(Media, IsFoundOnlyWhenItsPathNamesAFolder) {
    EXPECT_FALSE(getMedia(L"TARVIK"));
    EXPECT_FALSE(tvSecVDLMedia(L"TARVIK").getCodeBinDirectory());
    for (const std::wstring& path : {scratch(L"missing"), makeFile(scratch(L"file")), std::wstring()}) {
        setValue(HKEY_LOCAL_MACHINE, mediaKey, L"Path", path);
        EXPECT_FALSE(getMedia(L"TARVIK")) << path;
    }
}

TEST(Media, KeepsWhatTheRegistrySaidAndTestsItsFoldersAnew) {
    // The trailing backslash makes this a folder. The path keeps it and gains another when a
    // subfolder is appended, hence the double one expected below.
    setValue(HKEY_CURRENT_USER, mediaKey, L"Path", makeFile(scratch(L"media\\")));
    setValue(HKEY_LOCAL_MACHINE, mediaKey + L"\\app\\TVQCLUM_AP", L"", 1);
    const tvSecVDLMedia media = getMedia(L"TARVIK").value();
    // A change after the lookup must not reach `media`, which keeps the path it was given.
    setValue(HKEY_CURRENT_USER, mediaKey, L"Path", scratch(L"moved"));

    EXPECT_THAT(media.appIds, testing::ElementsAre(L"tvqclum_ap"));
    EXPECT_EQ(media.getWinB64Directory(), std::nullopt);
    makeFile(scratch(L"media\\win_b64\\"));
    EXPECT_EQ(media.getWinB64Directory(), scratch(L"media\\\\win_b64"));
    EXPECT_EQ(media.getCodeBinDirectory(), std::nullopt);
    makeFile(scratch(L"media\\win_b64\\code\\bin\\"));
    EXPECT_EQ(media.getCodeBinDirectory(), scratch(L"media\\\\win_b64\\code\\bin"));
}
