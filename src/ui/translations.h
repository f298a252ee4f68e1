#pragma once

#include <array>
#include <span>

#include "ui/language.h"

enum TextId : int {
    textLoginFailed = 3,    // %1: the product's name; %2: the reason, which may be empty
    textLogoutFailed = 12,  // %1: the reason, which may be empty
    textNoInternet = 13,
    textServerUnreachable = 14,
    textBadServerResponse = 15,
    textStartupLoginFailed = 34,   // %1 and %2: the product's name
    textLoginManagerMissing = 36,  // %1: the product's name
};

struct Translations {
    TextId id;
    std::array<const wchar_t*, uiLanguageCount> byLanguage;
};

// Every text in every language.
std::span<const Translations> allTranslations();
