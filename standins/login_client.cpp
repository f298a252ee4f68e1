// Stands in for the login client, "tvloginclientclr.dll". It records each call, and throws from the one that
// STANDIN_FAIL names: a loginManagerException* with STANDIN_ERROR_CODE, or without that a std::runtime_error.

#include <windows.h>

#include <stdexcept>

#include "account/login_client_api.h"
#include "standins/script.h"

namespace {

bool shutDown = false;

void enter(const std::wstring& call) {
    // A real client would crash, or worse, if it were called now. Wine would hide a crash.
    if (shutDown) {
        TerminateProcess(GetCurrentProcess(), ERROR_DLL_INIT_FAILED);
    }
    if (!standin::recordCall(L"login client", call)) {
        return;
    }
    if (const auto code = standin::setting(L"STANDIN_ERROR_CODE")) {
        throw new loginManagerException(std::stoi(*code));
    }
    throw std::runtime_error("told to fail");
}

}  // namespace

LoginManagerClient::LoginManagerClient(Callback firstCallback, Callback secondCallback, int uiLang)
    : state(nullptr) {
    enter(L"construct");
    standin::record(L"  language " + std::to_wstring(uiLang) +
                    (firstCallback || secondCallback ? L", callbacks" : L""));
}

LoginManagerClient::~LoginManagerClient() noexcept(false) {  // NOLINT(bugprone-exception-escape)
    enter(L"destroy");
}

LoginResponse LoginManagerClient::login() {
    enter(L"login");
    return {{L"first text", standin::userName(), L"third text", L"fourth text", L"fifth text", L"sixth text",
             L"seventh text"}};
}

void LoginManagerClient::logout() {
    enter(L"logout");
}

std::wstring LoginManagerClient::getPlatFormURL() {
    enter(L"address");
    return L"https://client.example";
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    shutDown = reason == DLL_PROCESS_DETACH;
    return TRUE;
}
