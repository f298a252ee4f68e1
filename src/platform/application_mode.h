#pragma once

#include <string>

#include "compat/cstring.h"

// Has the desktop helper set the mode of the application with this three-letter code, if the environment says
// that it has none yet. Blocks until the helper has ended; returns 1 when it reports success.
int setApplicationMode(const std::wstring& code);

// Returns 1 with the variable's text, which may be empty, or 0 with an empty text when it is not set.
int readEnvVar(CString& text, const wchar_t* name);
