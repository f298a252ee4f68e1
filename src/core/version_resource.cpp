/*
 * Loads the version resource of the host executable into a buffer, then tries its listed languages
 * in order until one has the wanted string.
 */
#include "core/version_resource.h"

#include <span>
#include <vector>

#include "core/paths.h"

namespace {

struct Translation {
    WORD language;
    WORD codePage;
};

// The span points into `resource`, which must outlive it and keep its size.
std::span<const Translation> translationsOf(std::vector<BYTE>& resource) {
    void* list = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &list, &bytes)) {
        return {};
    }
    // Each entry takes 4 bytes, so 8 bytes make two translations.
    return {static_cast<const Translation*>(list), bytes / sizeof(Translation)};
}

}  // namespace

std::wstring getHostVersionString(const wchar_t* name) {
    const CString host = getModulePath(nullptr);
    const DWORD size = GetFileVersionInfoSizeW(host.GetString(), nullptr);
    std::vector<BYTE> resource(size);
    if (size == 0 || !GetFileVersionInfoW(host.GetString(), 0, size, resource.data())) {
        return {};
    }
    for (const Translation& translation : translationsOf(resource)) {
        CString query;
        query.Format(L"\\StringFileInfo\\%04x%04x\\%s", translation.language, translation.codePage, name);
        void* value = nullptr;
        UINT length = 0;
        if (VerQueryValueW(resource.data(), query.GetString(), &value, &length) && length != 0) {
            const auto* text = static_cast<const wchar_t*>(value);
            // Stops at the terminator, or at `length` if there is none.
            return {text, wcsnlen(text, length)};
        }
    }
    return {};
}
