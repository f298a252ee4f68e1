#pragma once

#include <map>
#include <string>

#include "compat/cstring.h"
#include "ui/translations.h"

// The texts of one language: the user's at the time when the table was built.
class tvSecWrapLang_c {
public:
    static const tvSecWrapLang_c& getInstance();

    tvSecWrapLang_c();
    virtual ~tvSecWrapLang_c() = default;

    // Empty for an unknown id.
    std::wstring findText(int id) const;

private:
    std::map<int, std::wstring> texts;
    int language;
};

CString getText(int id);

// The text with every "%1" replaced. A null argument is an empty one; what an argument brings in is never
// searched for placeholders.
CString formatText(int id, const wchar_t* first);
CString formatText(int id, const std::wstring& first);

// The same for "%1" and "%2", through fillPlaceholders.
CString formatText(int id, const wchar_t* first, const wchar_t* second);
CString formatText(int id, const std::wstring& first, const std::wstring& second);
CString formatText(int id, const std::wstring& first, const wchar_t* second);

// Replaces "%1" and "%2" from left to right, up to the first "%" that is neither.
std::wstring fillPlaceholders(std::wstring text, std::wstring_view first, std::wstring_view second);
