#pragma once

#include <memory>
#include <optional>

#include "account/login_client_api.h"

// Loads the login client's DLL, for good, and makes a client that speaks this UiLanguage. Null when the DLL
// or its class is missing, or the constructor throws.
std::unique_ptr<LoginManagerClient> createLoginClient(int language);

// Runs a call into the client. Gives nothing when it returns, and an error code when it throws: that of a
// loginManagerException, or 0 for anything else.
template <class Call>
std::optional<int> errorFromClient(Call call) {
    try {
        call();
        return std::nullopt;
    } catch (loginManagerException* thrown) {
        const std::unique_ptr<loginManagerException> exception(thrown);
        return exception ? exception->errorCode : 0;
    } catch (...) {
        return 0;
    }
}
