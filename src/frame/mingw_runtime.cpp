// Replaces three pieces of MinGW's C++ runtime, through the functions that the C++ ABI names for them. The
// stock ones stand on a pthreads emulation that a guest cannot afford: it allocates on first use and crashes
// the process when that fails, which is just when std::bad_alloc is thrown, and at every unload it leaves
// handles, heap blocks and a TLS index behind. Nothing here needs memory to succeed, or cleaning up.
//
// Other compilers do not build this file. Code in the library must keep away from thread_local, <mutex> and
// <thread>, which would bring the emulation back; the SafeGuest tests notice.

// GCC 12 takes the offset that __readgsqword is given for a null pointer.
#pragma GCC diagnostic ignored "-Warray-bounds"

#include <cxxabi.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

// ---- Function-local statics: built once, by one thread, and tried again after an exception ----

namespace {

SRWLOCK guardLock = SRWLOCK_INIT;
CONDITION_VARIABLE guardChanged = CONDITION_VARIABLE_INIT;

// The compiler's own code tests a guard's first byte, without a lock. The second is ours.
char& isBuilt(__cxxabiv1::__guard* guard) {
    return reinterpret_cast<char*>(guard)[0];
}

char& isBeingBuilt(__cxxabiv1::__guard* guard) {
    return reinterpret_cast<char*>(guard)[1];
}

void endBuilding(__cxxabiv1::__guard* guard, bool succeeded) {
    AcquireSRWLockExclusive(&guardLock);
    isBeingBuilt(guard) = 0;
    std::atomic_ref(isBuilt(guard)).store(succeeded ? 1 : 0, std::memory_order_release);
    ReleaseSRWLockExclusive(&guardLock);
    WakeAllConditionVariable(&guardChanged);
}

}  // namespace

int __cxxabiv1::__cxa_guard_acquire(__guard* guard) {
    AcquireSRWLockExclusive(&guardLock);
    while (isBeingBuilt(guard)) {
        SleepConditionVariableSRW(&guardChanged, &guardLock, INFINITE, 0);
    }
    const bool mustBuild = !isBuilt(guard);
    isBeingBuilt(guard) = mustBuild ? 1 : 0;
    ReleaseSRWLockExclusive(&guardLock);
    return mustBuild;
}

void __cxxabiv1::__cxa_guard_release(__guard* guard) noexcept {
    endBuilding(guard, true);
}

void __cxxabiv1::__cxa_guard_abort(__guard* guard) noexcept {
    endBuilding(guard, false);
}

// ---- Each thread's record of its exceptions, in storage that the loader provides and frees ----

// NOLINTBEGIN(bugprone-reserved-identifier): the names are the ABI's and the C runtime's.
struct __cxxabiv1::__cxa_eh_globals {
    void* caughtExceptions;
    unsigned uncaughtExceptions;
};

extern "C" const IMAGE_TLS_DIRECTORY _tls_used;
extern "C" ULONG _tls_index;
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// Every thread has a copy of the module's .tls section. This is the original, which only lends its offset.
[[gnu::section(".tls$B")]] __cxxabiv1::__cxa_eh_globals exceptionRecord{};

// Where a thread's environment block points to its copies, one for each module.
constexpr unsigned long tlsCopiesOffset = 0x58;

}  // namespace

__cxxabiv1::__cxa_eh_globals* __cxxabiv1::__cxa_get_globals() noexcept {
    const ULONG_PTR copy = reinterpret_cast<const ULONG_PTR*>(__readgsqword(tlsCopiesOffset))[_tls_index];
    const ULONG_PTR offset = reinterpret_cast<ULONG_PTR>(&exceptionRecord) - _tls_used.StartAddressOfRawData;
    return reinterpret_cast<__cxa_eh_globals*>(copy + offset);
}

__cxxabiv1::__cxa_eh_globals* __cxxabiv1::__cxa_get_globals_fast() noexcept {
    return __cxa_get_globals();
}

// ---- Memory for exceptions: the heap, or a static reserve when that is exhausted ----

namespace {

// The runtime keeps a header just before the thrown object. Its size is private; this is more than enough.
constexpr size_t headerRoom = 256;

struct alignas(16) Reserve {
    std::array<std::byte, headerRoom + 64> bytes;
    std::atomic_flag taken;
};

// One for each thread that is unwinding for want of memory at the same moment.
std::array<Reserve, 64> reserves;

void* takeReserve(size_t size) {
    for (Reserve& reserve : reserves) {
        if (size <= reserve.bytes.size() && !reserve.taken.test_and_set()) {
            return reserve.bytes.data();
        }
    }
    std::terminate();
}

}  // namespace

void* __cxxabiv1::__cxa_allocate_exception(size_t size) noexcept {
    void* block = std::malloc(headerRoom + size);
    if (!block) {
        block = takeReserve(headerRoom + size);
    }
    return static_cast<std::byte*>(std::memset(block, 0, headerRoom)) + headerRoom;
}

void __cxxabiv1::__cxa_free_exception(void* thrown) noexcept {
    void* const block = static_cast<std::byte*>(thrown) - headerRoom;
    for (Reserve& reserve : reserves) {
        if (block == reserve.bytes.data()) {
            reserve.taken.clear();
            return;
        }
    }
    std::free(block);
}
