#pragma once

#include "frame/edition_base.h"

// The desktop edition: applications that are installed and started on their own.
class tvsecwrapdesktop final : public tvsecwrapbase {
public:
    int initializeEx(unsigned productId, int* status, unsigned arg3, int arg4) override;
    int terminate(int* status) override;
};
