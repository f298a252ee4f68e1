#pragma once

#include <string>

// A string of the host executable's version resource, in the first of its languages that has it. Empty when
// there is none.
std::wstring getHostVersionString(const wchar_t* name);
