#pragma once

#include <string>

#include "compat/cstring.h"

inline constexpr int desktopEdition = 1;
inline constexpr int platformEdition = 2;

// The edition, judged by the folder of a loaded module (an empty name: the host executable). The first call
// of the process fixes the answer, whatever module later calls name.
int getEditionMode(const std::wstring& moduleName);

// Where that module's marker file would lie, or empty when no such path can be made.
CString getPlatformDatPath(const std::wstring& moduleName);
