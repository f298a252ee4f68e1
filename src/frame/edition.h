#pragma once

#include "frame/edition_base.h"

// The edition object of the process, created by the first call and kept until the library is unloaded.
// Never null. When it cannot be created this throws, and the next call tries again.
tvsecwrapbase* getSecWrap();
