/*
 * Answers the version queries that both editions share, from constants built into the library.
 */
#include "frame/edition_base.h"

#include "core/text.h"
#include "frame/version.h"

namespace {

// Returns 0 with a null `out` when the allocation fails.
int handOver(const std::string& text, BSTR* out) {
    *out = SysAllocString(utf8ToWide(text).c_str());
    return *out != nullptr;
}

}  // namespace

std::string getVersionString() {
    return TVSECWRAP_VERSION;
}

int tvsecwrapbase::getBuildNumber(BSTR* out) const {
    return handOver(TVSECWRAP_BUILD_NUMBER, out);
}

int tvsecwrapbase::getVerStr(BSTR* out) const {
    return handOver(getVersionString(), out);
}
