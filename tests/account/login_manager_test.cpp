// What the sign-in manager keeps and knows, but no export gives away.

#include "account/login_manager.h"

#include <gmock/gmock.h>

#include "support/host.h"
#include "support/standins.h"

using testing::ElementsAre;

namespace {

// Signs in, which must succeed, and returns the name followed by userText2 to userText4, so that
// one comparison covers them all.
std::vector<std::wstring> signInAndReadUser() {
    int errorCode = -1;
    EXPECT_EQ(tvSecWrapLoginMgr_c::getInstance().login(&errorCode), 1);
    EXPECT_EQ(errorCode, 0);
    const tvSecWrapLoginUser_c& user = *tvSecWrapLoginMgr_c::getInstance().getUser();
    return {user.userName.GetString(), user.userText2.GetString(), user.userText3.GetString(),
            user.userText4.GetString()};
}

// Reads the address once before the call is made to fail; the second read must then be empty
// instead of repeating the first answer.
void expectAddressUnlessTheCallFails(const wchar_t* address) {
    EXPECT_STREQ(tvSecWrapLoginMgr_c::getInstance().getPlatformURL().GetString(), address);
    failCall(L"address");
    EXPECT_STREQ(tvSecWrapLoginMgr_c::getInstance().getPlatformURL().GetString(), L"");
}

}  // namespace

TEST(LoginManager, TakesTheUserAndTheAddressFromTheClient) {
    inHost(desktopHost, [](Library&) {
        useLoginClient();
        EXPECT_THAT(signInAndReadUser(), ElementsAre(L"ada", L"third text", L"fourth text", L"sixth text"));
        expectAddressUnlessTheCallFails(L"https://client.example");
    });
}

TEST(LoginManager, TakesTheUserAndTheAddressFromCom) {
    useComLoginManager();
    EXPECT_THAT(signInAndReadUser(), ElementsAre(L"ada", L"user entry 8", L"user entry 9", L"user entry 11"));
    // A failing entry 7 empties the name alone: the sign-in still returns 1 and the other three
    // texts are still read.
    failCall(L"user entry 7");
    EXPECT_THAT(signInAndReadUser(), ElementsAre(L"", L"user entry 8", L"user entry 9", L"user entry 11"));
    expectAddressUnlessTheCallFails(L"https://com.example");
}

TEST(LoginManager, AsksTheClientForTheAddressWhenComIsSelectedButNotInstalled) {
    inHost(desktopHost, [](Library&) {
        // Only the client is installed and no switch is set, so COM stays selected, yet the
        // address has to come from the client.
        installLoginClient();
        expectAddressUnlessTheCallFails(L"https://client.example");
    });
}
