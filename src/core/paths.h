#pragma once

#include <string>

#include "compat/cstring.h"

// Splits a loaded module's path at its last backslash. An empty `moduleName` is the host executable.
// Returns 1, or 0 with both outputs empty.
int getModuleFolderAndName(const wchar_t* moduleName, CString& folder, CString& name);
int getModuleFolderAndName(CString& folder, CString& name);

// These two return 1, or 0 with the output left as it was.
int getHostExeFolder(std::wstring& folder);
int getHostExeName(std::wstring& name);

// The full path of a loaded module (null: the host executable), or empty.
CString getModulePath(HMODULE module);

// Cuts `path` before its last backslash. False, with `parent` untouched, when nothing would be left.
bool getParentDir(const CString& path, CString& parent);

// The shell's PathAppendW and PathCombineW. The result is empty when `folder` is, or when the join does not
// fit MAX_PATH: a failed step never leaves a path that is relative to the current folder.
CString appendPath(const CString& folder, const wchar_t* name);
CString combinePath(const CString& folder, const wchar_t* relativePath);

// 1 for a folder too.
int fileExists(const wchar_t* path);
int fileExists(const CString& path);

int isDirectory(const wchar_t* path);
