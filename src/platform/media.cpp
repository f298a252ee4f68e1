/*
 * Reads a media's key in the 64-bit registry view and derives its program folders from the stored
 * path. The lookups form a chain, from path to win_b64 to code\bin, and an absent step makes all
 * later ones absent.
 */
#include "platform/media.h"

#include "core/paths.h"

namespace {

std::wstring keyPathOf(const std::wstring& mediaName) {
    return L"Software\\Quorrin Lendra\\K5_Common\\" + mediaName;
}

// An absent parent passes straight through, so calls can be nested without tests between them.
// `below` must bring its own leading backslash: "C:\P" and "\win_b64" give "C:\P\win_b64".
std::optional<std::wstring> existingFolder(const std::optional<std::wstring>& parent, const wchar_t* below) {
    if (!parent) {
        return std::nullopt;
    }
    std::wstring folder = *parent + below;
    return isDirectory(folder.c_str()) ? std::optional(std::move(folder)) : std::nullopt;
}

}  // namespace

tvSecVDLMedia::Apps::Apps(const std::wstring& mediaKeyPath)
    : tvSecRegistrySettings_c(mediaKeyPath + L"\\app", KEY_WOW64_64KEY), subKeyNames(getSubKeyNames()) {}

// The name serves two keys, so it must not be moved into the first.
tvSecVDLMedia::tvSecVDLMedia(std::wstring mediaName)
    : tvSecRegistrySettings_c(keyPathOf(mediaName), KEY_WOW64_64KEY),
      path(tvSecRegistrySettings_c::getString(L"Path")),
      appIds(Apps(keyPathOf(mediaName)).subKeyNames) {}

std::optional<std::wstring> tvSecVDLMedia::getWinB64Directory() const {
    return existingFolder(path, L"\\win_b64");
}

std::optional<std::wstring> tvSecVDLMedia::getCodeBinDirectory() const {
    return existingFolder(getWinB64Directory(), L"\\code\\bin");
}

std::optional<tvSecVDLMedia> getMedia(std::wstring mediaName) {
    const tvSecVDLMedia media(std::move(mediaName));
    return media.path && isDirectory(media.path->c_str()) ? std::optional(media) : std::nullopt;
}
