#pragma once

#include <string>

// `text` must not be null.
std::wstring makeWString(const wchar_t* text);

// Lower-cases unit by unit, so the length never changes.
std::wstring toLowerW(const std::wstring& text);

// Empty when any part of the text is not valid UTF-8.
std::wstring utf8ToWide(const std::string& utf8);
