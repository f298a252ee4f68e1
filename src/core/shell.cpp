/*
 * Passes the request to ShellExecuteW and reduces its answer to true or false.
 */
#include "core/shell.h"

#include <windows.h>

#include <shellapi.h>

bool shellOpen(const wchar_t* file, const wchar_t* parameters, const wchar_t* workingFolder) {
    constexpr int highestErrorCode = 32;
    HINSTANCE result = ShellExecuteW(nullptr, L"open", file, parameters, workingFolder, SW_SHOWNORMAL);
    // The "handle" is really a number: 33 gives true, 32 false.
    return static_cast<int>(reinterpret_cast<INT_PTR>(result)) > highestErrorCode;
}
