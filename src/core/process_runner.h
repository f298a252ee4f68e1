#pragma once

#include <string>

#include "compat/cstring.h"

// Waits for `process` while dispatching the thread's window messages. Returns 1 when it has ended, and 0
// when the wait failed or a quit request arrived; the request is posted again for the host's own loop.
int waitPumpingMessages(HANDLE process);

// Starts a command line; the process inherits handles only when a standard handle is given. Returns its
// exit code, or 0 when it is not waited for; -1 when it did not start, still runs, or left no exit code.
int runProcess(const wchar_t* commandLine, int waitForExit, const wchar_t* workingFolder, int pumpMessages,
               int showWindow, HANDLE stdOutput, HANDLE stdInput, HANDLE stdError);

// Runs a command line hidden and waits for it. Returns 1 when it wrote at least one byte to its standard
// output or error; `output` gets the first 4,095 of them. Otherwise `errorText` names the step that failed.
int runAndCapture(const wchar_t* commandLine, std::wstring& output, std::wstring& errorText);
int runAndCapture(const wchar_t* commandLine, CString& output, CString& errorText);
int runAndCapture(const wchar_t* commandLine, CString& output, int* exitCode, CString& errorText);
