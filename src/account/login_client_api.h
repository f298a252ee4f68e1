// What "tvloginclientclr.dll" must export. C++ objects, strings and exceptions cross that boundary, so it
// must be built from this header, with a compiler and C runtime compatible with this library's.
#pragma once

#include <array>
#include <string>

#ifdef LOGIN_CLIENT_EXPORTS
#define LOGIN_CLIENT_API __declspec(dllexport)
#else
#define LOGIN_CLIENT_API
#endif

struct LoginResponse {
    // The second is the user's name.
    std::array<std::wstring, 7> texts;
};

// Thrown as a pointer. Whoever catches it deletes it.
class loginManagerException {
public:
    explicit loginManagerException(int errorCode) : errorCode(errorCode) {}
    virtual ~loginManagerException() = default;

    int errorCode;
};

class LOGIN_CLIENT_API LoginManagerClient {
public:
    using Callback = void (*)();

    // Must not dispatch window messages: a host that asked the library about the user from one of them would
    // wait for this very constructor.
    LoginManagerClient(Callback firstCallback, Callback secondCallback, int uiLang);
    LoginManagerClient(const LoginManagerClient&) = delete;
    LoginManagerClient& operator=(const LoginManagerClient&) = delete;
    // Runs under the loader lock, so it must not wait for threads. Not called when the process exits.
    ~LoginManagerClient() noexcept(false);  // NOLINT(bugprone-exception-escape): the caller must cope.

    // These two report failure by throwing a loginManagerException*.
    LoginResponse login();
    void logout();

    std::wstring getPlatFormURL();

    // The client's own. The caller allocates the object, so it can have no other data.
    void* state;
};
