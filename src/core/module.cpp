/*
 * Finds the module this code is in and tells whether the process is ending.
 */
#include "core/module.h"

// Documented, but declared in no header.
extern "C" BOOLEAN NTAPI RtlDllShutdownInProgress();

HMODULE thisModule() {
    static constexpr wchar_t anyAddressInside = 0;
    HMODULE module = nullptr;
    // The address of a static inside the module identifies it. The reference count stays
    // unchanged, so the caller has nothing to free.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       &anyAddressInside, &module);
    return module;
}

bool isProcessExiting() {
    return RtlDllShutdownInProgress() != FALSE;
}
