#pragma once

#include <memory>

#include "frame/edition_base.h"

// For getSecWrap alone.
std::shared_ptr<tvsecwrapbase> createEdition();

// The edition object of the process, created by the first call and kept until the library is unloaded.
// Never null. When it cannot be created this throws, and the next call tries again. Inline, because hosts
// come through here on every idle pass.
inline tvsecwrapbase* getSecWrap() {
    static const std::shared_ptr<tvsecwrapbase> edition = createEdition();
    return edition.get();
}
