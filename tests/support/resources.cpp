#include "support/resources.h"

#include <malloc.h>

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

Resources Resources::now() {
    int heapBlocks = 0;
    for (_HEAPINFO block{}; _heapwalk(&block) == _HEAPOK;) {
        heapBlocks += block._useflag == _USEDENTRY ? 1 : 0;
    }
    const DWORD tlsIndex = TlsAlloc();
    TlsFree(tlsIndex);
    return {countHandles(), heapBlocks, tlsIndex};
}

void PrintTo(const Resources& resources, std::ostream* out) {
    *out << resources.handles << " handles, " << resources.heapBlocks << " heap blocks, first free TLS index "
         << resources.firstFreeTlsIndex;
}
