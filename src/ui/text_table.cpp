/*
 * Looks up texts by id in a map that holds a single language, and puts arguments into their
 * placeholders. The free functions share one table, built at the first call, so a later change of
 * the user's language does not reach them.
 */
#include "ui/text_table.h"

#include "core/text.h"

namespace {

// A string view must not be made from a null pointer, because it would read through it to find the
// length.
std::wstring_view orEmpty(const wchar_t* argument) {
    return argument ? argument : L"";
}

}  // namespace

const tvSecWrapLang_c& tvSecWrapLang_c::getInstance() {
    static const tvSecWrapLang_c table;
    return table;
}

tvSecWrapLang_c::tvSecWrapLang_c() : language(getUiLanguage()) {
    for (const Translations& text : allTranslations()) {
        texts.emplace(text.id, text.byLanguage[language]);
    }
}

std::wstring tvSecWrapLang_c::findText(int id) const {
    const auto entry = texts.find(id);
    return entry == texts.end() ? std::wstring() : entry->second;
}

CString getText(int id) {
    return CString(tvSecWrapLang_c::getInstance().findText(id));
}

CString formatText(int id, const wchar_t* first) {
    return CString(replaceAll(getText(id).GetString(), L"%1", orEmpty(first)));
}

// Going through c_str() ends an argument at its first null character.
CString formatText(int id, const std::wstring& first) {
    return formatText(id, first.c_str());
}

CString formatText(int id, const wchar_t* first, const wchar_t* second) {
    return CString(fillPlaceholders(getText(id).GetString(), orEmpty(first), orEmpty(second)));
}

CString formatText(int id, const std::wstring& first, const std::wstring& second) {
    return formatText(id, first.c_str(), second.c_str());
}

CString formatText(int id, const std::wstring& first, const wchar_t* second) {
    return formatText(id, first.c_str(), second);
}

// With "Error %1: %2", "A%2" and "x", the first "%" is at 6. The search resumes at 9, behind the
// inserted "A%2", and the result is "Error A%2: x". A "%" at the very end is harmless: text[at +
// 1] is then the terminating null, which ends the loop.
std::wstring fillPlaceholders(std::wstring text, std::wstring_view first, std::wstring_view second) {
    size_t at = text.find(L'%');
    while (at != std::wstring::npos && (text[at + 1] == L'1' || text[at + 1] == L'2')) {
        const std::wstring_view argument = text[at + 1] == L'1' ? first : second;
        text.replace(at, 2, argument);
        at = text.find(L'%', at + argument.size());
    }
    return text;
}
