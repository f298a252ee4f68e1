#pragma once

#include <windows.h>

// As much of MFC's thread object as a message box needs to find its owner. These objects belong to the module
// that makes them: a host's own MFC threads and windows are not seen here. The library makes none so far.

class CWnd {
public:
    explicit CWnd(HWND window) : window(window) {}
    HWND GetSafeHwnd() const { return window; }

private:
    HWND window;
};

// While it lives, it is the thread object of the thread that made it. A thread has at most one.
class CWinThread {
public:
    explicit CWinThread(const CWnd* mainWindow);
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    ~CWinThread();

    // May be null.
    const CWnd* GetMainWnd() const { return mainWindow; }

private:
    friend CWinThread* AfxGetThread();

    const CWnd* mainWindow;
    DWORD threadId = GetCurrentThreadId();
    CWinThread* next;
};

// The calling thread's object, or null.
CWinThread* AfxGetThread();
