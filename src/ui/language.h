#pragma once

// The interface languages. Tables are indexed by these.
enum UiLanguage : int {
    english,
    chineseTraditional,
    chineseSimplified,
    czech,
    french,
    german,
    italian,
    japanese,
    korean,
    polish,
    portugueseBrazil,
    russian,
    spanish,
    turkish,
    uiLanguageCount
};

// The UiLanguage for the user's default language, read anew on every call. English stands in for all others.
int getUiLanguage();
