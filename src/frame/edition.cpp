/*
 * Picks the edition class for this process: the platform one when detection finds its marker file,
 * otherwise the desktop one. Detection starts from tvsecwrap.dll inside tarvmain.exe, elsewhere
 * from the host executable.
 */
#include "frame/edition.h"

#include "core/paths.h"
#include "core/text.h"
#include "frame/edition_desktop.h"
#include "frame/edition_detection.h"
#include "frame/edition_platform.h"

std::shared_ptr<tvsecwrapbase> createEdition() {
    std::wstring hostName;
    const bool isMainApplication = getHostExeName(hostName) && toLowerW(hostName) == L"tarvmain.exe";
    if (getEditionMode(isMainApplication ? L"tvsecwrap.dll" : L"") == platformEdition) {
        return std::make_shared<tvsecwrapvdl>();
    }
    return std::make_shared<tvsecwrapdesktop>();
}
