#include "platform/start_app_arguments.h"

#include "core/registry_settings.h"

namespace {

constexpr wchar_t serverKey[] = L"Software\\Quorrin Lendra\\TARVIKPDM\\Servers\\Vandrel";
constexpr wchar_t sharedServerKey[] = L"Software\\Quorrin Lendra\\Tarvik Shared\\Servers\\Vandrel";

// Splitting a command line halves a run of backslashes before a quote, and an odd one left over makes that
// quote literal. So to pass two splits n backslashes become 4n before a quote that closes an option, and
// 4n + 3 before a quote that belongs to the text. Backslashes anywhere else mean only themselves.
//
// A text whose runs all have that shape cannot break out. It goes in unchanged, because some hosts do this
// escaping themselves.
std::wstring escapeForTwoSplits(const std::wstring& text, bool closingQuoteFollows) {
    std::wstring escaped;
    bool harmless = true;
    size_t backslashes = 0;
    for (const wchar_t character : text) {
        if (character == L'"') {
            harmless = harmless && backslashes % 4 == 3;
            escaped.append(3 * backslashes + 3, L'\\');
        }
        escaped += character;
        backslashes = character == L'\\' ? backslashes + 1 : 0;
    }
    if (closingQuoteFollows) {
        harmless = harmless && backslashes % 4 == 0;
        escaped.append(3 * backslashes, L'\\');
    }
    return harmless ? text : escaped;
}

std::wstring bare(const std::wstring& value) {
    return escapeForTwoSplits(value, false);
}

std::wstring enclosed(const std::wstring& value) {
    return L"\\\"" + escapeForTwoSplits(value, true) + L"\\\"";
}

}  // namespace

std::wstring getStartAppArguments(const std::wstring& startAppName, const std::wstring& startAppArgs) {
    const tvSecRegistrySettings_c server(serverKey, KEY_WOW64_64KEY);
    const tvSecRegistrySettings_c sharedServer(sharedServerKey, KEY_WOW64_64KEY);
    const std::wstring options[] = {
        L"-Url=" + bare(server.getString(L"OrlamURL").value_or(L"")),
        L"--AppName=" + enclosed(L"StartApp"),
        L"-MyAppsURL=" + bare(server.getString(L"MyAppsURL").value_or(L"")),
        L"-tenant=" + bare(server.getString(L"Tenant").value_or(L"")),
        L"-Cas=" + enclosed(sharedServer.getString(L"CAS").value_or(L"")),
        L"-PellixURL=" + enclosed(server.getString(L"PellixURL").value_or(L"")),
        L"-StartAppName=" + enclosed(startAppName),
        L"-StartAppArgs=" + enclosed(startAppArgs),
    };

    std::wstring arguments = L"-run TVQDesktopLauncher -object \"";
    for (const std::wstring& option : options) {
        arguments.append(option).append(L" ");
    }
    return arguments + L"\" -nowindow";
}
