/*
 * Runs the text helpers over tables of inputs: UTF-8 to wide conversion, lower-casing, and a
 * CString whose contents are compared at lengths around MAX_PATH.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include "compat/cstring.h"

TEST(Text, Utf8ConvertsWholeOrNotAtAll) {
    // One bad or cut-off sequence empties the whole result: "a\xFFz" gives nothing, not the "a"
    // before it.
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"abc", L"abc"},
        {"\xC3\xA9\xF0\x9F\x98\x80", L"\x00E9\xD83D\xDE00"},
        {"cut short \xE2\x82", L""},
        {"a\xFFz", L""},
        {"overlong \xC0\xAF", L""},
    };
    for (const auto& [utf8, wide] : cases) {
        EXPECT_EQ(utf8ToWide(utf8), wide) << utf8;
    }
}

TEST(Text, LowerCasingLeavesOtherCharactersAlone) {
    EXPECT_EQ(toLowerW(L"TarV-5_日\xD83D\xDE00.EXE"), L"tarv-5_日\xD83D\xDE00.exe");
}

TEST(Text, CStringKeepsTextsOnBothSidesOfItsInlineRoom) {
    CString text;
    // The same object is reused, so the order makes it grow, shrink and grow again, and 0 must
    // clear the text left by 1000.
    for (const size_t length : {1000, MAX_PATH + 1, MAX_PATH, 1, 1000, 0}) {
        const std::wstring expected(length, L'x');
        text.Format(L"%s", expected.c_str());
        EXPECT_EQ(text.GetString(), expected);
        EXPECT_EQ(CString(expected).GetString(), expected);
    }
}
