#pragma once

// Opens a file or link with the shell's "open" verb, shown normally, and does not wait. False when the shell
// refuses. The shell tells an empty `parameters` or `workingFolder` from a null one.
bool shellOpen(const wchar_t* file, const wchar_t* parameters, const wchar_t* workingFolder);
