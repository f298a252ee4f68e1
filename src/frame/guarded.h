#pragma once

// The boundary of every export: whatever the work throws stays in the library, and the host gets 0.
template <class Work>
int guarded(Work work) noexcept {
    try {
        return work();
    } catch (...) {
        return 0;
    }
}
