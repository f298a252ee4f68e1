#include <windows.h>

// This runs under the loader lock, so all work waits for the first export that needs it.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*library*/, DWORD /*reason*/, void* /*reserved*/) {
    return TRUE;
}
