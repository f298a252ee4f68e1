/*
 * Checks the command line that GetStartAppCommandLine composes without starting anything. Server
 * settings come from the registry, the name and arguments from the caller, and all of them end up
 * nested in the -object argument. A text therefore passes through two rounds of command-line
 * parsing: the first yields the -object argument, the second its options. The tests compare exact
 * text, split results back into pieces, and check that a failure leaves the out parameters alone.
 */
#include <gmock/gmock.h>

#include "support/host.h"
#include "support/import_hook.h"
#include "support/sandbox.h"
#include "support/standins.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

const std::wstring serverKey = L"Software\\Quorrin Lendra\\TARVIKPDM\\Servers\\Vandrel";
// CAS is read from this key, the other four settings from serverKey.
const std::wstring sharedServerKey = L"Software\\Quorrin Lendra\\Tarvik Shared\\Servers\\Vandrel";

std::wstring argumentsFor(const Library& dll, const std::wstring& name, const std::wstring& args) {
    OwnedBstr exePath;
    OwnedBstr arguments;
    EXPECT_EQ(dll.tvSecVDL_GetStartAppCommandLine(name.c_str(), args.c_str(), exePath.put(), arguments.put()),
              1);
    return arguments ? arguments.get() : L"";
}

void setEveryServerValue(const std::wstring& text) {
    for (const wchar_t* name : {L"OrlamURL", L"MyAppsURL", L"Tenant", L"PellixURL"}) {
        setValue(HKEY_CURRENT_USER, serverKey, name, text);
    }
    setValue(HKEY_CURRENT_USER, sharedServerKey, L"CAS", text);
}

std::vector<std::wstring> split(const std::wstring& arguments) {
    int count = 0;
    // CommandLineToArgvW parses the first word by the simpler rules for a program name, so a dummy
    // goes in front and is dropped below. The pieces live in one block, freed only after they have
    // been copied.
    wchar_t** const pieces = CommandLineToArgvW((L"program " + arguments).c_str(), &count);
    std::vector<std::wstring> result(pieces + 1, pieces + count);
    LocalFree(pieces);
    return result;
}

}  // namespace

TEST(StartAppCommandLine, CarriesTheServerSettingsAndTheHostsTexts) {
    for (const Host& host : {desktopHost, platformHost}) {
        inHost(host, [](Library& dll) {
            setValue(HKEY_LOCAL_MACHINE, launcherKey, L"Path", installLauncher(L"bin\\"));
            setValue(HKEY_LOCAL_MACHINE, serverKey, L"CAS", L"under the wrong key");
            OwnedBstr exePath;
            OwnedBstr arguments;
            ASSERT_EQ(dll.tvSecVDL_GetStartAppCommandLine(L"", L"", exePath.put(), arguments.put()), 1);
            EXPECT_EQ(exePath.get(), scratch(L"bin\\\\KLVStart.exe"));
            EXPECT_STREQ(
                arguments.get(),
                LR"(-run TVQDesktopLauncher -object "-Url= --AppName=\"StartApp\" -MyAppsURL= -tenant= )"
                LR"(-Cas=\"\" -PellixURL=\"\" -StartAppName=\"\" -StartAppArgs=\"\" " -nowindow)");

            setValue(HKEY_LOCAL_MACHINE, serverKey, L"OrlamURL", L"https://o");
            setValue(HKEY_LOCAL_MACHINE, serverKey, L"MyAppsURL", L"https://m");
            // Registry value names ignore case, so TENANT serves as Tenant.
            setValue(HKEY_CURRENT_USER, serverKey, L"TENANT", L"t 1");
            setValue(HKEY_LOCAL_MACHINE, serverKey, L"PellixURL", L"https://p");
            setValue(HKEY_LOCAL_MACHINE, sharedServerKey, L"CAS", L"https://c");
            EXPECT_EQ(argumentsFor(dll, L"A", L"B C"),
                      LR"(-run TVQDesktopLauncher -object "-Url=https://o --AppName=\"StartApp\" )"
                      LR"(-MyAppsURL=https://m -tenant=t 1 -Cas=\"https://c\" -PellixURL=\"https://p\" )"
                      LR"(-StartAppName=\"A\" -StartAppArgs=\"B C\" " -nowindow)");
            EXPECT_THAT(takeJournal(), testing::IsEmpty());
        });
    }
}

// A quote has to survive both rounds of parsing. A plain one becomes three backslashes and a
// quote: the first round leaves one backslash and a quote, the second just the quote. With one
// backslash before it, seven are needed, which the first round turns into three. Texts already
// escaped in this way pass unchanged.
TEST(StartAppCommandLine, EscapesOnlyWhatCouldBreakOut) {
    const struct {
        std::wstring given;
        std::wstring enclosed;
        // Bare options have no closing quote after the text, so a backslash at the end can stay
        // single; enclosed, it needs four or it would escape that quote. Rows without a third text
        // expect the same in both places.
        std::wstring bare = enclosed;
    } cases[] = {
        {LR"(C:\My Files\a.doc)", LR"(C:\My Files\a.doc)"},
        {LR"(say \\\"hi\\\\\\\")", LR"(say \\\"hi\\\\\\\")"},
        {LR"(C:\dir\\\\)", LR"(C:\dir\\\\)"},
        {LR"(say "hi")", LR"(say \\\"hi\\\")"},
        {LR"(once \"only)", LR"(once \\\\\\\"only)"},
        {LR"(C:\dir\)", LR"(C:\dir\\\\)", LR"(C:\dir\)"},
        {LR"(half \\\" way\)", LR"(half \\\\\\\\\\\\\\\" way\\\\)", LR"(half \\\" way\)"},
    };
    inHost(desktopHost, [&](Library& dll) {
        setValue(HKEY_LOCAL_MACHINE, launcherKey, L"Path", installLauncher(L"bin"));
        for (const auto& text : cases) {
            setEveryServerValue(text.given);
            const std::wstring arguments = argumentsFor(dll, L"", text.given);
            EXPECT_THAT(arguments, HasSubstr(LR"(-StartAppArgs=\")" + text.enclosed + LR"(\" " -nowindow)"));
            EXPECT_THAT(arguments, HasSubstr(L"-tenant=" + text.bare + L" -Cas="));
        }
    });
}

TEST(StartAppCommandLine, EveryShortTextOfQuotesAndBackslashesStaysInItsOption) {
    inHost(desktopHost, [](Library& dll) {
        setValue(HKEY_LOCAL_MACHINE, launcherKey, L"Path", installLauncher(L"bin"));
        std::vector<std::wstring> texts{L""};
        // Each text is extended by three characters until the first of length 6 comes up, which
        // gives 1 + 3 + 9 + 27 + 81 + 243 + 729 = 1093 texts. The list grows during the loop,
        // hence the index.
        for (size_t i = 0; texts[i].size() < 6; ++i) {
            for (const wchar_t next : {L'"', L'\\', L'a'}) {
                texts.push_back(texts[i] + next);
            }
        }
        for (const std::wstring& text : texts) {
            setEveryServerValue(text);
            // Starts with a plain quote, so it cannot pass for an escaped text and must come back
            // exactly, whatever follows.
            const std::wstring attack = L"\" -Url=elsewhere " + text;
            const auto arguments = split(argumentsFor(dll, text, attack));
            ASSERT_THAT(arguments,
                        ElementsAre(L"-run", L"TVQDesktopLauncher", L"-object", testing::_, L"-nowindow"));

            // Only a text with three backslashes in a row can pass for one that its caller has escaped.
            const auto option = [&](const std::wstring& name) -> testing::Matcher<std::wstring> {
                if (text.find(LR"(\\\)") != std::wstring::npos) {
                    return testing::StartsWith(name);
                }
                return name + text;
            };
            // arguments[3] is the -object text with its outer quoting gone, so this second split
            // undoes the inner one. The texts hold no blank, which would divide the bare options.
            ASSERT_THAT(split(arguments[3]),
                        ElementsAre(option(L"-Url="), L"--AppName=StartApp", option(L"-MyAppsURL="),
                                    option(L"-tenant="), option(L"-Cas="), option(L"-PellixURL="),
                                    option(L"-StartAppName="), L"-StartAppArgs=" + attack));
        }
    });
}

TEST(StartAppCommandLine, AFailureWritesNeitherOutParameter) {
    inHost(desktopHost, [](Library& dll) {
        const auto expectFailure = [&](const char* why) {
            // An ordinary array, not a BSTR: the export must neither free it nor replace the
            // pointers to it, not even with null.
            wchar_t before[] = L"before";
            BSTR exePath = before;
            BSTR arguments = before;
            EXPECT_EQ(dll.tvSecVDL_GetStartAppCommandLine(L"A", L"B", &exePath, &arguments), 0) << why;
            EXPECT_TRUE(exePath == before && arguments == before) << why;
        };
        installLauncher(L"P\\A\\B");
        expectFailure("a launcher beside the host is not looked for");

        setValue(HKEY_LOCAL_MACHINE, launcherKey, L"Path", scratch(L"bin"));
        for (const wchar_t* program : {L"\\KLVStart.exe", L"\\TVQDesktopLauncher.exe"}) {
            DeleteFileW((installLauncher(L"bin") + program).c_str());
            expectFailure("a program is missing");
        }

        installLauncher(L"bin");
        for (int nth : {1, 2}) {
            // `nth` counts down to the one call that fails. With 2, the first BSTR has already
            // been allocated and still must not be handed over.
            const auto failing = HOOK(dll.module, SysAllocString, [&](auto real, const wchar_t* text) {
                return --nth == 0 ? nullptr : real(text);
            });
            expectFailure("a BSTR cannot be allocated");
        }
    });
}
