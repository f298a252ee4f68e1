#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tvsecwrap.h"

// clang-format off
#define FOR_EACH_EXPORT(X) \
    X(tvSec_Initialize) \
    X(tvSec_InitializeEx) \
    X(tvSec_Terminate) \
    X(tvSec_IsVDL) \
    X(tvSec_GetBuildNumber) \
    X(tvSec_getVerStr) \
    X(tvSecVDL_StartApp) \
    X(tvSecVDL_StartQEXClient) \
    X(tvSec_StartQEXClient) \
    X(tvSecVDL_GetStartAppCommandLine) \
    X(tvSecVDL_SetApplicationMode) \
    X(tvCheckForUpdates_CheckForUpdates) \
    X(tvCheckForUpdates_CheckForUpdatesEx1) \
    X(tvCheckForUpdates_CheckForUpdatesEx2) \
    X(tvCheckForUpdates_IsShowCheckForUpdates) \
    X(tvCheckForUpdates_IsShowCheckForUpdatesEx) \
    X(tvSecOnline_Login) \
    X(tvSecOnline_Logoff) \
    X(tvSec_IsShowLogin) \
    X(tvSec_IsEnableLogin) \
    X(tvSec_IsShowLogoff) \
    X(tvSec_IsEnableLogoff) \
    X(tvSec_IsShowLoginEx) \
    X(tvSec_IsShowLogoffEx)
// clang-format on

// The built DLL, loaded at run time, with a member for each export. It stays loaded unless told otherwise.
struct Library {
    explicit Library(std::wstring path);

    // Fails the test when the DLL is still in the process afterwards.
    void unload();
    // Unloads and loads again, so that all that is settled once starts anew.
    void reload();

    std::wstring path;
    HMODULE module = nullptr;
#define DECLARE_EXPORT(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    FOR_EACH_EXPORT(DECLARE_EXPORT)
#undef DECLARE_EXPORT
};

// An installation. Its paths are relative to the scratch folder.
struct Host {
    std::wstring exe = L"P\\A\\B\\host.exe";
    std::wstring library = L"P\\A\\B\\tvsecwrap.dll";
    // Empty files, or folders when they end with a backslash.
    std::vector<std::wstring> files = {};
    std::map<std::wstring, std::wstring> versionStrings = {};
};

inline const Host desktopHost{};
inline const Host platformHost{.files = {L"P\\A\\B\\Vandrel.dat"}};

// Lays out the installation in a fresh sandbox, with a copy of this test program as its host, and runs `body`
// there, in a process of its own. The test fails when the body does, or when the host does not end cleanly.
//
// The host gets to the body by running the current test again, so keep side effects inside bodies.
void inHost(const Host& host, const std::function<void(Library&)>& body);

// What main() returns: a host says through it that its body really ran.
int hostExitCode(int testResult);

// The answer of an export that hands over a BSTR, which is freed; no text stands for null.
struct TextAnswer {
    int result;
    std::optional<std::wstring> text;
    bool operator==(const TextAnswer&) const = default;
};
TextAnswer askText(int (*exported)(BSTR*));

// The answer of an export that gives a status.
struct StatusAnswer {
    static constexpr int unwritten = 7;
    int result;
    int status;
    bool operator==(const StatusAnswer&) const = default;
};
StatusAnswer askStatus(int (*exported)(int*));
StatusAnswer initialize(const Library& dll, unsigned productId);

void PrintTo(const TextAnswer& answer, std::ostream* out);
void PrintTo(const StatusAnswer& answer, std::ostream* out);
