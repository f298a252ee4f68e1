#include "support/resources.h"

#include <windows.h>

int countHandles() {
    // Under Wine GetProcessHandleCount always answers 0, so the handle values are tried one by one. They are
    // given out lowest first.
    constexpr ULONG_PTR highestValue = 2048;
    int count = 0;
    for (ULONG_PTR value = 4; value <= highestValue; value += 4) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    return count;
}
