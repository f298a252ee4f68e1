/*
 * Exports that start companion applications through the launcher, give out its command line or set
 * an application's mode. Each call looks up its product afresh and builds a new launcher object,
 * so nothing is kept here between calls.
 */
#include "tvsecwrap.h"

#include "core/owner.h"
#include "frame/guarded.h"
#include "platform/application_mode.h"
#include "platform/launcher.h"

namespace {

constexpr unsigned noProduct = 0xFFFFFFFF;

tvSecVDL::tvSecVDLLauncherApp companionOf(unsigned productId) {
    // The cast turns `noProduct` into -1, which is the id the lookup gets from
    // tvSec_StartQEXClient.
    return tvSecVDL::tvSecVDLLauncherApps().getApp(static_cast<int>(productId));
}

// Stores both or neither.
bool handOver(const std::wstring& first, BSTR* firstOut, const std::wstring& second, BSTR* secondOut) {
    OwnedBstr firstCopy(SysAllocString(first.c_str()));
    OwnedBstr secondCopy(SysAllocString(second.c_str()));
    // Both copies exist before either output is written, so a failed allocation leaves the
    // caller's two pointers as they were.
    if (!firstCopy || !secondCopy) {
        return false;
    }
    *firstOut = firstCopy.release();
    *secondOut = secondCopy.release();
    return true;
}

}  // namespace

int tvSecVDL_StartApp(unsigned productId, const wchar_t* extraArgs) {
    return guarded([&] {
        const auto app = companionOf(productId);
        const tvsecwrapvdllauncher launcher(app);
        // Null arguments count as empty. The edition decides which of the product's two
        // application ids is started.
        return launcher.startApp(app, extraArgs ? extraArgs : L"", tvSec_IsVDL() != 0);
    });
}

int tvSecVDL_StartQEXClient(unsigned productId) {
    return guarded([&] {
        const auto app = companionOf(productId);
        return tvsecwrapvdllauncher(app).startQEXClient(app);
    });
}

int tvSec_StartQEXClient() {
    return tvSecVDL_StartQEXClient(noProduct);
}

int tvSecVDL_GetStartAppCommandLine(const wchar_t* startAppName, const wchar_t* startAppArgs, BSTR* exePath,
                                    BSTR* arguments) {
    return guarded([&] {
        std::wstring path;
        std::wstring text;
        // The outputs are written only after the launcher has delivered both texts; on any failure
        // they keep the caller's values.
        return tvsecwrapvdllauncher().getStartAppCommandLine(startAppName, startAppArgs, path, text) &&
               handOver(path, exePath, text, arguments);
    });
}

int tvSecVDL_SetApplicationMode(unsigned productId) {
    return guarded([&] { return setApplicationMode(companionOf(productId).code); });
}
