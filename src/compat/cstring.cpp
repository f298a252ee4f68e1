/*
 * Fills the text's storage: short texts go into the fixed array, longer ones into the string.
 */
#include "compat/cstring.h"

CString::CString(const wchar_t* text) : CString(std::wstring_view(text ? text : L"")) {}

CString::CString(std::wstring_view text) {
    text.copy(GetBuffer(text.size()), text.size());
}

wchar_t* CString::GetBuffer(size_t length) {
    shortText.fill(L'\0');
    longText.clear();
    // 260 characters still fit: the array has 261 places, and one is kept for the terminator.
    if (length < shortText.size()) {
        return shortText.data();
    }
    longText.resize(length);
    return longText.data();
}
