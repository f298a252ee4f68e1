// The client's class is bound by hand: each member here forwards to its namesake in the DLL. The linker's
// delay loading would search the current folder, and end the process over a missing DLL or function.

#include "account/login_client.h"

#include <utility>

#include "core/module.h"
#include "core/paths.h"
#include "ui/language.h"

namespace {

constexpr wchar_t clientFileName[] = L"tvloginclientclr.dll";

// The client's own numbers for the languages.
constexpr std::pair<UiLanguage, int> clientLanguages[] = {
    {english, 0},
    {chineseTraditional, 3},
    {chineseSimplified, 4},
    {czech, 5},
    {french, 2},
    {german, 6},
    {italian, 9},
    {japanese, 1},
    {korean, 11},
    {polish, 8},
    {portugueseBrazil, 12},
    {russian, 10},
    {spanish, 7},
    {turkish, 13},
};

// In GCC's ABI a member function is called like a plain one that takes the object first.
struct {
    void (*construct)(LoginManagerClient*, LoginManagerClient::Callback, LoginManagerClient::Callback, int);
    void (*destroy)(LoginManagerClient*);
    LoginResponse (*login)(LoginManagerClient*);
    void (*logout)(LoginManagerClient*);
    std::wstring (*getPlatFormURL)(LoginManagerClient*);
} members;

struct ConstructorThrew {};

int uiLangOf(int language) {
    for (const auto& [ours, theirs] : clientLanguages) {
        if (ours == language) {
            return theirs;
        }
    }
    return 0;
}

// Neither the client nor what it imports is looked for in the current folder, which may be that of a
// document from anywhere.
HMODULE loadClientDll() {
    constexpr DWORD trustedFolders = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    std::wstring besideLibrary;
    if (CString folder; getParentDir(getModulePath(thisModule()), folder)) {
        besideLibrary = std::wstring(folder.GetString()) + L'\\' + clientFileName;
    }

    // A damaged DLL means no client. Windows would stop the host with an error box first.
    const DWORD hostsErrorMode = GetThreadErrorMode();
    SetThreadErrorMode(hostsErrorMode | SEM_FAILCRITICALERRORS, nullptr);
    HMODULE dll = nullptr;
    if (!besideLibrary.empty()) {
        dll =
            LoadLibraryExW(besideLibrary.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | trustedFolders);
    }
    if (!dll) {
        dll = LoadLibraryExW(clientFileName, nullptr, trustedFolders);
    }
    SetThreadErrorMode(hostsErrorMode, nullptr);
    return dll;
}

bool bindMembers(HMODULE dll) {
    return findExport(dll, "_ZN18LoginManagerClientC1EPFvvES1_i", members.construct) &&
           findExport(dll, "_ZN18LoginManagerClientD1Ev", members.destroy) &&
           findExport(dll, "_ZN18LoginManagerClient5loginEv", members.login) &&
           findExport(dll, "_ZN18LoginManagerClient6logoutEv", members.logout) &&
           findExport(dll, "_ZN18LoginManagerClient14getPlatFormURLB5cxx11Ev", members.getPlatFormURL);
}

}  // namespace

std::unique_ptr<LoginManagerClient> createLoginClient(int language) {
    if (!bindMembers(loadClientDll())) {
        return nullptr;
    }
    // Our own want of memory is not caught: it may pass, whereas having no client is final.
    try {
        return std::make_unique<LoginManagerClient>(nullptr, nullptr, uiLangOf(language));
    } catch (const ConstructorThrew&) {
        return nullptr;
    }
}

LoginManagerClient::LoginManagerClient(Callback firstCallback, Callback secondCallback, int uiLang)
    : state(nullptr) {
    if (errorFromClient([&] { members.construct(this, firstCallback, secondCallback, uiLang); })) {
        throw ConstructorThrew();
    }
}

LoginManagerClient::~LoginManagerClient() noexcept(false) {
    // A process that ends has shut the client's DLL down already, having loaded it after this one.
    if (!isProcessExiting()) {
        errorFromClient([&] { members.destroy(this); });
    }
}

LoginResponse LoginManagerClient::login() {
    return members.login(this);
}

void LoginManagerClient::logout() {
    members.logout(this);
}

std::wstring LoginManagerClient::getPlatFormURL() {
    return members.getPlatFormURL(this);
}
