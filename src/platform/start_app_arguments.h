#pragma once

#include <string>

// The start-up executable's arguments for starting an application of the host's choosing, with the
// platform's server settings from the registry.
//
// The text is split twice by the Windows rules: into five arguments, and the fourth of those into eight
// options. No quote or backslash in the two texts or in a setting can change either split.
std::wstring getStartAppArguments(const std::wstring& startAppName, const std::wstring& startAppArgs);
