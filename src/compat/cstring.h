#pragma once

#include <windows.h>

#include <array>
#include <cwchar>
#include <string>
#include <string_view>

// A wide text that goes to or comes from a Windows call. It ends at its first NUL.
//
// A text of up to MAX_PATH characters is held in the object itself. Edition detection relies on that:
// it gets one try per process, and must not come out wrong because memory was short at that moment.
class CString {
public:
    CString() = default;
    // A null pointer gives the empty text.
    CString(const wchar_t* text);
    explicit CString(std::wstring_view text);

    const wchar_t* GetString() const { return longText.empty() ? shortText.data() : longText.c_str(); }
    bool IsEmpty() const { return *GetString() == L'\0'; }
    void Empty() { GetBuffer(0); }
    bool operator==(const wchar_t* other) const { return std::wcscmp(GetString(), other) == 0; }

    // Drops the text and returns zeroed room for `length` characters and a terminator.
    wchar_t* GetBuffer(size_t length);

    // As in all of Windows' wide formatting, "%s" takes a wide text.
    template <class... Arguments>
    void Format(const wchar_t* format, Arguments... arguments) {
        const int length = _scwprintf(format, arguments...);
        const size_t room = length > 0 ? static_cast<size_t>(length) : 0;
        _snwprintf(GetBuffer(room), room, format, arguments...);
    }

private:
    std::array<wchar_t, MAX_PATH + 1> shortText{};
    std::wstring longText;
};
