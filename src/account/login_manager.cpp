/*
 * Signs the user in and out through the COM login manager or the login client and keeps the texts
 * of whoever is signed in. A registry switch picks the back end. The public methods clear the
 * error code where they have one and pass the work to the function for that back end; a successful
 * sign-in replaces the stored user and a sign-out drops it.
 */
#include "account/login_manager.h"

#include "account/login_client.h"
#include "core/registry_settings.h"
#include "ui/text_table.h"

namespace {

constexpr std::pair<int, TextId> reasons[] = {
    {7, textNoInternet},
    {3, textServerUnreachable},
    {5, textBadServerResponse},
};

// Only a stored 0 selects the login client; a missing value counts as 1.
bool readBackEndSwitch() {
    CString keyPath;
    keyPath.Format(L"SOFTWARE\\Tarvik\\%s\\General", L"TARVIK 2026");
    const tvSecRegistrySettings_c settings(keyPath.GetString(), KEY_WOW64_64KEY);
    return settings.getDword(L"EnableTrvLoginManager").value_or(1) != 0;
}

// When this is false, signing out and the address go through the login client, even if the switch
// selects a COM manager that is not installed. Signing in does not fall back that way.
bool isComBackEndUsable() {
    return isLoginMgrEnabled() && isComLoginMgrInstalled();
}

}  // namespace

CString getLoginErrorText(int errorCode) {
    for (const auto& [code, text] : reasons) {
        if (code == errorCode) {
            return getText(text);
        }
    }
    // Codes without a text end here, among them 0 and loginManagerNotInstalled.
    return {};
}

bool isLoginMgrEnabled() {
    static const bool enabled = readBackEndSwitch();
    return enabled;
}

// Index 4 is skipped: userText4 comes from texts[5]. A null response leaves all four texts empty.
tvSecWrapLoginUser_c::tvSecWrapLoginUser_c(const LoginResponse* response) {
    if (response) {
        userName = CString(response->texts[1]);
        userText2 = CString(response->texts[2]);
        userText3 = CString(response->texts[3]);
        userText4 = CString(response->texts[5]);
    }
}

tvSecWrapLoginUser_c::tvSecWrapLoginUser_c(IComLoginUser& user)
    : userName(readComText(user, &IComLoginUser::getUserName)),
      userText2(readComText(user, &IComLoginUser::getUserText2)),
      userText3(readComText(user, &IComLoginUser::getUserText3)),
      userText4(readComText(user, &IComLoginUser::getUserText4)) {}

// The client is made in the initialiser list and COM is begun in the body, hence later. As
// apartment is declared first it is destroyed last, after the client.
tvSecWrapLoginMgr_c::tvSecWrapLoginMgr_c() : client(createLoginClient(getUiLanguage())) {
    apartment.emplace();
}

int tvSecWrapLoginMgr_c::login(int* errorCode) {
    *errorCode = 0;
    if (!isLoginMgrEnabled()) {
        return loginThroughClient(errorCode);
    }
    if (!isComLoginMgrInstalled()) {
        *errorCode = loginManagerNotInstalled;
        return 0;
    }
    // Failures on this path leave the error code at 0, for no known reason.
    return loginThroughCom();
}

int tvSecWrapLoginMgr_c::logout(int* errorCode) {
    *errorCode = 0;
    return isComBackEndUsable() ? logoutThroughCom() : logoutThroughClient(errorCode);
}

CString tvSecWrapLoginMgr_c::getPlatformURL() {
    if (isComBackEndUsable()) {
        const auto manager = createComLoginManager();
        return manager ? readComText(*manager.get(), &IComLoginManager::getPlatformAddress) : CString();
    }
    std::wstring address;
    if (client) {
        // The error is dropped: when the client throws, the address stays empty.
        errorFromClient([&] { address = client->getPlatFormURL(); });
    }
    return CString(address);
}

bool tvSecWrapLoginMgr_c::loginThroughCom() {
    const auto manager = createComLoginManager();
    void* signInValue = nullptr;
    if (!manager || FAILED(manager->signIn(&signInValue))) {
        return false;
    }
    // put() releases this first user object unused; the login manager may count on its being made.
    auto comUser = createComLoginUser();
    // The last test catches a manager that reports success but stores no user.
    if (!comUser || FAILED(manager->queryUser(signInValue, comUser.put())) || !comUser) {
        return false;
    }
    // Reads the texts out now, because comUser is released on return. Until this line an earlier
    // user stays in place.
    user = std::make_unique<tvSecWrapLoginUser_c>(*comUser.get());
    return true;
}

bool tvSecWrapLoginMgr_c::loginThroughClient(int* errorCode) {
    if (!client) {
        return false;
    }
    LoginResponse response;
    // Tests whether there is an error, not its value: an unknown exception gives 0 and is still a
    // failure.
    if (const std::optional<int> error = errorFromClient([&] { response = client->login(); })) {
        *errorCode = *error;
        return false;
    }
    user = std::make_unique<tvSecWrapLoginUser_c>(&response);
    return true;
}

bool tvSecWrapLoginMgr_c::logoutThroughCom() {
    const auto manager = createComLoginManager();
    if (!manager) {
        return false;
    }
    VARIANT_BOOL flagOfUnknownMeaning = VARIANT_FALSE;
    const HRESULT result = manager->signOut(&flagOfUnknownMeaning);
    // Forgets the user whatever signOut returned, but not when no manager could be created above.
    user.reset();
    return SUCCEEDED(result);
}

bool tvSecWrapLoginMgr_c::logoutThroughClient(int* errorCode) {
    // With nobody signed in the client is not called, and the result is 0 with error code 0.
    if (!user || !client) {
        return false;
    }
    const std::optional<int> error = errorFromClient([&] { client->logout(); });
    // The user goes before the outcome is looked at: if the client throws code 5, the caller gets
    // 0 and code 5, and nobody is signed in.
    user.reset();
    *errorCode = error.value_or(0);
    return !error;
}
