#pragma once

#include "frame/edition_base.h"

// The platform edition: applications that are installed as platform media and need a signed-in user.
class tvsecwrapvdl final : public tvsecwrapbase {
public:
    int initializeEx(unsigned productId, int* status, unsigned arg3, int arg4) override;
    int terminate(int* status) override;
};
