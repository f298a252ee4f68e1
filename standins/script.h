#pragma once

#include <optional>
#include <string>

// A stand-in is told what to do through environment variables, and tells what it saw through a journal.
namespace standin {

std::optional<std::wstring> setting(const wchar_t* name);

// Appends one or more lines, as UTF-8 and in one piece, to the file that STANDIN_JOURNAL names.
void record(const std::wstring& lines);

}  // namespace standin
