/*
 * Checks that the translations of each text are present, distinct and alike in their placeholders,
 * and that filling placeholders copes with absent or awkward arguments. The expected texts are
 * English, so the tests need English to be the language in use.
 */
#include "ui/text_table.h"

#include <gtest/gtest.h>

#include <set>

#include "support/import_hook.h"

namespace {

// Each "%" with the character after it, and each "<", which would begin link markup.
std::multiset<std::wstring> markupOf(const std::wstring& text) {
    // A multiset compares how often each placeholder occurs but not where, since a translation may
    // reorder them. "%2 of %1" equals "%1: %2", but not "%1 %1".
    std::multiset<std::wstring> markup;
    for (size_t at = text.find_first_of(L"%<"); at != std::wstring::npos;
         at = text.find_first_of(L"%<", at + 1)) {
        markup.insert(text.substr(at, 2));
    }
    return markup;
}

}  // namespace

TEST(TextTable, EveryLanguageHasItsOwnTextWithTheSamePlaceholders) {
    for (const Translations& text : allTranslations()) {
        std::set<std::wstring> distinct;
        for (const wchar_t* translation : text.byLanguage) {
            // Stops the test before a null pointer is turned into a string below.
            ASSERT_NE(translation, nullptr) << text.id;
            EXPECT_EQ(markupOf(translation), markupOf(text.byLanguage[english])) << translation;
            EXPECT_TRUE(distinct.insert(translation).second) << translation;
        }
    }
}

TEST(TextTable, KeepsItsFirstLanguageAndGivesNothingForAnUnknownId) {
    // This lookup settles the language, so it must come before the hook that reports German.
    EXPECT_STREQ(getText(12).GetString(), L"Logout failed\n\n%1.");
    const auto german = HOOK(nullptr, GetUserDefaultLangID, [](auto) { return LANGID{0x0407}; });
    EXPECT_EQ(getUiLanguage(), 5);
    EXPECT_STREQ(getText(15).GetString(), L"Bad server response");
    EXPECT_TRUE(getText(-1).IsEmpty() && formatText(4, L"a").IsEmpty());
}

TEST(TextTable, ArgumentsMayBeAbsentAndAreNeverSearched) {
    EXPECT_STREQ(formatText(12, nullptr).GetString(), L"Logout failed\n\n.");
    EXPECT_STREQ(formatText(12, L"%1%2").GetString(), L"Logout failed\n\n%1%2.");
    // With only one argument given, %2 stays in the text. A null argument, as in the next check,
    // removes its placeholder instead.
    EXPECT_STREQ(formatText(3, L"A").GetString(), L"Login to A failed\n\n%2");
    EXPECT_STREQ(formatText(3, L"%2", nullptr).GetString(), L"Login to %2 failed\n\n");

    // The first argument is empty and the second contains "%1", which must come out unchanged. A
    // percent sign that begins no placeholder stays, as in "100% ".
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"%1%2", L"B%1"}, {L"%2 %1 %2", L"B%1  B%1"}, {L"%2 100% %2", L"B%1 100% %2"}, {L"%2%", L"B%1%"}};
    for (const auto& [text, filled] : cases) {
        EXPECT_EQ(fillPlaceholders(text, L"", L"B%1"), filled);
    }
}
