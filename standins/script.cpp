#include "standins/script.h"

#include <windows.h>

namespace standin {

std::optional<std::wstring> setting(const wchar_t* name) {
    // The size counts the terminator, so a variable that is set to nothing gives 1 and comes back
    // as an empty string, while 0 means unset.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

void record(const std::wstring& lines) {
    const std::optional<std::wstring> journal = setting(L"STANDIN_JOURNAL");
    if (!journal) {
        return;
    }
    // One UTF-16 unit needs at most 3 bytes in UTF-8, so this cannot be too small.
    std::string utf8(lines.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    utf8 += '\n';

    HANDLE file = CreateFileW(journal->c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);
}

bool recordCall(const std::wstring& service, const std::wstring& call) {
    record(service + L": " + call);
    // With STANDIN_FAIL unset this compares an empty optional, which equals no call.
    return setting(L"STANDIN_FAIL") == call;
}

std::wstring userName() {
    return setting(L"STANDIN_USER").value_or(L"ada");
}

}  // namespace standin
