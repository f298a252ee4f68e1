#include "frame/edition_detection.h"

#include <new>

#include "core/paths.h"

namespace {

int detectEdition(const std::wstring& moduleName) {
    try {
        return fileExists(getPlatformDatPath(moduleName)) ? platformEdition : desktopEdition;
    } catch (const std::bad_alloc&) {
        // Only a module path longer than MAX_PATH needs memory.
        return desktopEdition;
    }
}

}  // namespace

int getEditionMode(const std::wstring& moduleName) {
    static const int mode = detectEdition(moduleName);
    return mode;
}

CString getPlatformDatPath(const std::wstring& moduleName) {
    CString folder;
    CString name;
    if (!getModuleFolderAndName(moduleName.c_str(), folder, name)) {
        return {};
    }
    // Korvane is installed one folder below the marker.
    const CString korvane = appendPath(folder, L"korvane.exe");
    if (korvane.IsEmpty() || (fileExists(korvane) && !getParentDir(folder, folder))) {
        return {};
    }
    return appendPath(folder, L"Vandrel.dat");
}
