/*
 * Tells from the registry and the disk whether the COM login manager is installed, creates its two
 * objects, and ties a thread's COM initialisation to the life of an object. The installation check
 * needs no COM. Creating an object does, so the calling thread must have been initialised, by a
 * ComApartment or by the host.
 */
#include "account/com_login_manager.h"

#include <io.h>

#include "core/module.h"
#include "core/registry_key.h"
#include "core/text.h"

namespace {

// Holds the same class id as managerClass below; the two must change together.
constexpr wchar_t managerServerKey[] = L"CLSID\\{69EF7FA2-6705-47CF-AA78-2E4264D24EB3}\\InprocServer32";
constexpr CLSID managerClass{0x69EF7FA2, 0x6705, 0x47CF, {0xAA, 0x78, 0x2E, 0x42, 0x64, 0xD2, 0x4E, 0xB3}};
constexpr IID managerInterface{0x8FAE63D1, 0xF988, 0x39E5, {0x9E, 0xF9, 0x76, 0x57, 0xD6, 0x97, 0x68, 0x6D}};
constexpr CLSID userClass{0x1C670520, 0x7100, 0x42D4, {0xA3, 0x9B, 0xF3, 0x7C, 0x0E, 0xDD, 0xC0, 0x10}};
constexpr IID userInterface{0xE8E283D2, 0x3C1B, 0x3FE5, {0xA4, 0xA2, 0x35, 0xB3, 0xF6, 0x56, 0x5F, 0x94}};

// False when the key or the value is missing, when the value exceeds 512 characters, or when the
// file it names does not exist.
bool codeBaseExists() {
    const OwnedKey key = openRegistryKey(HKEY_CLASSES_ROOT, managerServerKey);
    std::array<wchar_t, 512> codeBase{};
    DWORD bytes = sizeof codeBase;
    if (!key || RegQueryValueExW(key.get(), L"CodeBase", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(codeBase.data()), &bytes) != ERROR_SUCCESS) {
        return false;
    }
    // Registry text need not end in a null. The zeroed array ends a shorter value, and this line
    // ends one that fills all 512 characters.
    codeBase.back() = L'\0';
    // The value only looks like a URL: what follows the scheme is a plain path, with nothing to decode.
    return _waccess(replaceAll(codeBase.data(), L"file:///", L"").c_str(), 0) == 0;
}

// Asks for IUnknown first, so that OleRun can bring the object into its running state before the
// real interface is requested. A failure at any step gives an empty owner.
template <class Interface>
OwnedInterface<Interface> createObject(const CLSID& classId, const IID& interfaceId) {
    OwnedInterface<IUnknown> unknown;
    OwnedInterface<Interface> object;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_ALL, IID_IUnknown,
                                reinterpret_cast<void**>(unknown.put()))) ||
        FAILED(OleRun(unknown.get())) ||
        FAILED(unknown->QueryInterface(interfaceId, reinterpret_cast<void**>(object.put())))) {
        return {};
    }
    return object;
}

}  // namespace

// A manager installed later goes unnoticed until the process restarts.
bool isComLoginMgrInstalled() {
    static const bool installed = codeBaseExists();
    return installed;
}

OwnedInterface<IComLoginManager> createComLoginManager() {
    return createObject<IComLoginManager>(managerClass, managerInterface);
}

OwnedInterface<IComLoginUser> createComLoginUser() {
    return createObject<IComLoginUser>(userClass, userInterface);
}

// S_FALSE, for a thread already initialised, counts as success and needs balancing too; a thread
// in another mode fails and must not be balanced. The thread is opened from threadId, which
// therefore has to be declared before it.
ComApartment::ComApartment()
    : initialized(SUCCEEDED(CoInitialize(nullptr))),
      threadId(GetCurrentThreadId()),
      thread(OpenThread(SYNCHRONIZE, FALSE, threadId)) {}

ComApartment::~ComApartment() {
    // A process that ends has shut COM's servers down already; CoUninitialize would call into them.
    if (initialized && GetCurrentThreadId() == threadId && !isProcessExiting()) {
        CoUninitialize();
    }
}
