/*
 * Checks how paths are cut, joined and looked up, above all at the edges: what happens to the
 * outputs on failure, and the greatest length a joined path may have.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

#include "core/owner.h"
#include "support/import_hook.h"
#include "support/sandbox.h"

TEST(Paths, ParentIsCutBeforeTheLastBackslash) {
    // A trailing backslash counts as the last one, so "C:\\Apps\\" loses only that. "\\Apps" has
    // no parent, since nothing would be left before the cut.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Apps\\Product", L"C:\\Apps"},
        {L"C:\\Apps\\", L"C:\\Apps"},
        {L"C:\\Apps", L"C:"},
        {L"C:", nullptr},
        {L"\\Apps", nullptr},
        {L"", nullptr},
    };
    for (const auto& [path, expected] : cases) {
        // Filled beforehand to show that a failure does not touch the output.
        CString parent = L"untouched";
        EXPECT_EQ(getParentDir(path, parent), expected != nullptr) << path;
        EXPECT_STREQ(parent.GetString(), expected ? expected : L"untouched");
    }
}

TEST(Paths, OnlyALoadedModuleHasAFolderAndName) {
    OwnedModule module(
        LoadLibraryW(copyFile(built(L"bin\\tvsecwrap.dll"), scratch(L"Apps\\lib.dll")).c_str()));
    CString folder;
    CString name;
    EXPECT_EQ(getModuleFolderAndName(L"lib.dll", folder, name), 1);
    EXPECT_EQ(folder.GetString(), scratch(L"Apps"));
    EXPECT_STREQ(name.GetString(), L"lib.dll");

    // Once the module is unloaded, both outputs must be emptied, not left with the values read
    // above.
    module.close();
    EXPECT_EQ(getModuleFolderAndName(L"lib.dll", folder, name), 0);
    EXPECT_TRUE(folder.IsEmpty() && name.IsEmpty());
}

TEST(Paths, HostOutputsAreLeftAloneWhenItsPathCannotBeRead) {
    std::wstring folder;
    std::wstring name;
    ASSERT_TRUE(getHostExeFolder(folder) && getHostExeName(name));

    // In contrast to the module lookup, a failure here keeps the earlier values.
    const auto failing = FAIL_CALLS(nullptr, GetModuleFileNameW, 0);
    EXPECT_FALSE(getHostExeFolder(folder) || getHostExeName(name));
    EXPECT_EQ(folder, built(L"tests"));
    EXPECT_EQ(name, L"tvsecwrap_tests.exe");
}

TEST(Paths, AJoinIsWholeAndAbsoluteOrEmpty) {
    const auto folderOf = [](size_t length) { return L"C:\\" + std::wstring(length - 3, L'x'); };
    for (const auto join : {appendPath, combinePath}) {
        EXPECT_STREQ(join(L"C:", L"a.dat").GetString(), L"C:\\a.dat");
        // 253 characters, a backslash and the 5 of "a.dat" make 259, which with the terminator
        // just fills MAX_PATH, 260. A folder of 254 is one too many and gives an empty path
        // instead of a cut one.
        EXPECT_EQ(join(CString(folderOf(253)), L"a.dat").GetString(), folderOf(253) + L"\\a.dat");
        for (const std::wstring& folder : {std::wstring(), folderOf(254), folderOf(260), folderOf(1000)}) {
            EXPECT_STREQ(join(CString(folder), L"a.dat").GetString(), L"") << folder.size();
        }
        // An empty name does not let an overlong folder through either.
        EXPECT_STREQ(join(CString(folderOf(300)), L"").GetString(), L"");
    }
}

TEST(Paths, AFolderExistsButAFileIsNoDirectory) {
    const std::wstring file = makeFile(scratch(L"folder\\file"));
    const std::tuple<std::wstring, int, int> cases[] = {
        {file, 1, 0}, {scratch(L"folder"), 1, 1}, {scratch(L"missing"), 0, 0}, {L"", 0, 0}};
    for (const auto& [path, exists, directory] : cases) {
        EXPECT_EQ(fileExists(path.c_str()), exists) << path;
        EXPECT_EQ(isDirectory(path.c_str()), directory) << path;
    }
}
