/*
 * Small string helpers that return new strings and leave the caller's own text unchanged.
 */
#include "core/text.h"

#include <windows.h>

#include <cwctype>
#include <utility>

std::wstring makeWString(const wchar_t* text) {
    return text;
}

std::wstring toLowerW(const std::wstring& text) {
    std::wstring lower = text;
    for (wchar_t& unit : lower) {
        unit = static_cast<wchar_t>(std::towlower(unit));
    }
    return lower;
}

std::wstring utf8ToWide(const std::string& utf8) {
    if (!std::in_range<int>(utf8.size())) {
        return {};
    }
    // No text has more UTF-16 units than UTF-8 bytes.
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(utf8.size(), L'\0');
    // The buffer starts at one unit per byte and shrinks to the count written: "é" has 2 bytes and
    // ends as 1 unit. Failure, and empty input, give 0 and so an empty string.
    wide.resize(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), size));
    return wide;
}

std::wstring replaceAll(std::wstring text, std::wstring_view sought, std::wstring_view replacement) {
    for (size_t at = text.find(sought); at != std::wstring::npos;
         at = text.find(sought, at + replacement.size())) {
        // Replacing "a" by "aa" in "aba" gives "aaba", then "aabaa", and ends.
        text.replace(at, sought.size(), replacement);
    }
    return text;
}
