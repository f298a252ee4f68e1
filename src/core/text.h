#pragma once

#include <string>
#include <string_view>

// `text` must not be null.
std::wstring makeWString(const wchar_t* text);

// Lower-cases unit by unit, so the length never changes.
std::wstring toLowerW(const std::wstring& text);

// Empty when any part of the text is not valid UTF-8.
std::wstring utf8ToWide(const std::string& utf8);

// One pass from left to right: what `replacement` brings in is not searched. `sought` must not be empty.
std::wstring replaceAll(std::wstring text, std::wstring_view sought, std::wstring_view replacement);
