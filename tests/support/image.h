#pragma once

#include <windows.h>

// The headers and tables of a loaded module. A null module is the test program.
class Image {
public:
    explicit Image(HMODULE module)
        : base(reinterpret_cast<BYTE*>(module ? module : GetModuleHandleW(nullptr))) {}

    template <class T>
    T* at(ULONG_PTR offset) const {
        return reinterpret_cast<T*>(base + offset);
    }

    const IMAGE_OPTIONAL_HEADER& header() const {
        return at<IMAGE_NT_HEADERS>(at<IMAGE_DOS_HEADER>(0)->e_lfanew)->OptionalHeader;
    }

    template <class T>
    const T* directory(int entry) const {
        return at<T>(header().DataDirectory[entry].VirtualAddress);
    }

    // The list ends with an entry that has no name.
    const IMAGE_IMPORT_DESCRIPTOR* imports() const {
        return directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
    }

private:
    BYTE* base;
};
