#pragma once

#include <optional>
#include <string>

// A stand-in is told what to do through environment variables, and tells what it saw through a journal.
namespace standin {

std::optional<std::wstring> setting(const wchar_t* name);

// Appends one or more lines, as UTF-8 and in one piece, to the file that STANDIN_JOURNAL names.
void record(const std::wstring& lines);

// Records a call of a login service, and says whether STANDIN_FAIL names it as the one to fail.
bool recordCall(const std::wstring& service, const std::wstring& call);

// STANDIN_USER, or "ada".
std::wstring userName();

}  // namespace standin
