#pragma once

#include <windows.h>

// The module that holds this code, whatever its file has been named.
HMODULE thisModule();

// True while the library is being unloaded because the whole process ends.
bool isProcessExiting();

// Sets `function` to an export of `module`, which may be null, and says whether there is one.
template <class Function>
bool findExport(HMODULE module, const char* name, Function*& function) {
    // By way of void(), the type that may stand for any function.
    const auto address = reinterpret_cast<void (*)()>(module ? GetProcAddress(module, name) : nullptr);
    function = reinterpret_cast<Function*>(address);
    return function != nullptr;
}
