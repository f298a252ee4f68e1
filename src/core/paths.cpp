/*
 * Splits, joins and checks Windows paths. A module's path comes from getModulePath and is cut by
 * getParentDir; the two host getters copy one half of that split, and only after it has succeeded.
 * Both joins share one guard on the folder and build their result in a fixed buffer.
 */
#include "core/paths.h"

#include <shlwapi.h>

#include "core/text.h"

namespace {

// A folder of 259 characters passes and one of 260 does not, so the copy in appendPath keeps a NUL
// behind it.
bool canJoinTo(const CString& folder) {
    return !folder.IsEmpty() && std::wcslen(folder.GetString()) < MAX_PATH;
}

}  // namespace

int getModuleFolderAndName(const wchar_t* moduleName, CString& folder, CString& name) {
    folder.Empty();
    name.Empty();

    HMODULE module = nullptr;
    if (*moduleName != L'\0') {
        module = GetModuleHandleW(moduleName);
        if (!module) {
            return 0;
        }
    }
    const CString path = getModulePath(module);
    if (!getParentDir(path, folder)) {
        return 0;
    }
    // getParentDir has succeeded, so the path holds a backslash and wcsrchr cannot return null
    // here.
    name = std::wcsrchr(path.GetString(), L'\\') + 1;
    return 1;
}

int getModuleFolderAndName(CString& folder, CString& name) {
    return getModuleFolderAndName(L"", folder, name);
}

int getHostExeFolder(std::wstring& folder) {
    CString hostFolder;
    CString hostName;
    if (!getModuleFolderAndName(hostFolder, hostName)) {
        return 0;
    }
    folder = makeWString(hostFolder.GetString());
    return 1;
}

int getHostExeName(std::wstring& name) {
    CString hostFolder;
    CString hostName;
    if (!getModuleFolderAndName(hostFolder, hostName)) {
        return 0;
    }
    name = makeWString(hostName.GetString());
    return 1;
}

CString getModulePath(HMODULE module) {
    constexpr DWORD bufferSize = 4096;
    std::array<wchar_t, bufferSize> path{};
    // Passing one less than the buffer's size leaves its last element zero, so even a path cut to
    // fit is terminated.
    return GetModuleFileNameW(module, path.data(), bufferSize - 1) != 0 ? path.data() : L"";
}

bool getParentDir(const CString& path, CString& parent) {
    const std::wstring_view text = path.GetString();
    const size_t backslash = text.rfind(L'\\');
    // "C:\app\a.exe" gives "C:\app", while "\a.exe" has its last backslash at 0 and is refused.
    if (backslash == std::wstring_view::npos || backslash == 0) {
        return false;
    }
    parent = CString(text.substr(0, backslash));
    return true;
}

CString appendPath(const CString& folder, const wchar_t* name) {
    if (!canJoinTo(folder)) {
        return {};
    }
    std::array<wchar_t, MAX_PATH> path{};
    std::wstring_view(folder.GetString()).copy(path.data(), path.size());
    return PathAppendW(path.data(), name) ? path.data() : L"";
}

CString combinePath(const CString& folder, const wchar_t* relativePath) {
    std::array<wchar_t, MAX_PATH + 1> path{};
    return canJoinTo(folder) && PathCombineW(path.data(), folder.GetString(), relativePath) ? path.data()
                                                                                            : L"";
}

int fileExists(const wchar_t* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

int fileExists(const CString& path) {
    return fileExists(path.GetString());
}

int isDirectory(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
