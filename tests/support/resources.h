#pragma once

#include <windows.h>

#include <ostream>

// How many handles the process has open, registry keys among them.
int countHandles();

// What the process holds of the things that the library could leak.
struct Resources {
    int handles;
    // Of the C runtime's heap, which the library, the stand-ins and the tests share.
    int heapBlocks;
    DWORD firstFreeTlsIndex;

    static Resources now();
    bool operator==(const Resources&) const = default;
};

void PrintTo(const Resources& resources, std::ostream* out);
