/*
 * Turns the user's Windows language into a UiLanguage by a search through a small table. Only the
 * Chinese and Portuguese rows look at the sublanguage too.
 */
#include "ui/language.h"

#include <windows.h>

namespace {

// Cannot collide with a real sublanguage, which is a six-bit number from 0 to 63.
constexpr int anyCountry = -1;

// Hong Kong, Singapore, Macao and Portugal have no row on purpose: they get English.
constexpr struct {
    int primary;
    int sublanguage;
    UiLanguage language;
} languages[] = {
    {LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL, chineseTraditional},
    {LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED, chineseSimplified},
    {LANG_CZECH, anyCountry, czech},
    {LANG_FRENCH, anyCountry, french},
    {LANG_GERMAN, anyCountry, german},
    {LANG_ITALIAN, anyCountry, italian},
    {LANG_JAPANESE, anyCountry, japanese},
    {LANG_KOREAN, anyCountry, korean},
    {LANG_POLISH, anyCountry, polish},
    {LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN, portugueseBrazil},
    {LANG_RUSSIAN, anyCountry, russian},
    {LANG_SPANISH, anyCountry, spanish},
    {LANG_TURKISH, anyCountry, turkish},
};

}  // namespace

// Austrian German, 0x0C07, splits into primary 0x07 and sublanguage 3 and matches the German row.
// Hong Kong Chinese, 0x0C04, also has sublanguage 3, fits neither Chinese row and falls through to
// English.
int getUiLanguage() {
    const LANGID id = GetUserDefaultLangID();
    for (const auto& row : languages) {
        if (row.primary == PRIMARYLANGID(id) &&
            (row.sublanguage == anyCountry || row.sublanguage == SUBLANGID(id))) {
            return row.language;
        }
    }
    return english;
}
