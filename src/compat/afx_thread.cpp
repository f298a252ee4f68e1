#include "compat/afx_thread.h"

namespace {

// A list and not a thread_local: MinGW allocates those on first use, and aborts when it cannot.
SRWLOCK threadsLock = SRWLOCK_INIT;
CWinThread* threads = nullptr;

}  // namespace

CWinThread::CWinThread(const CWnd* mainWindow) : mainWindow(mainWindow) {
    AcquireSRWLockExclusive(&threadsLock);
    next = threads;
    threads = this;
    ReleaseSRWLockExclusive(&threadsLock);
}

CWinThread::~CWinThread() {
    AcquireSRWLockExclusive(&threadsLock);
    CWinThread** link = &threads;
    while (*link != this) {
        link = &(*link)->next;
    }
    *link = next;
    ReleaseSRWLockExclusive(&threadsLock);
}

CWinThread* AfxGetThread() {
    AcquireSRWLockShared(&threadsLock);
    CWinThread* thread = threads;
    while (thread && thread->threadId != GetCurrentThreadId()) {
        thread = thread->next;
    }
    ReleaseSRWLockShared(&threadsLock);
    return thread;
}
