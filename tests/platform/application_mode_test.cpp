/*
 * Checks tvSecVDL_SetApplicationMode, which runs a helper program from a folder beside the host
 * and answers 1 when the helper exits with 3. The product id selects an environment variable that
 * must hold None before anything is started, and a second variable decides the mode passed on. The
 * tests prepare this with installHelper, then read the recorded start with takeStart or expect an
 * empty journal. The last test calls readEnvVar directly.
 */
#include "platform/application_mode.h"

#include <gmock/gmock.h>

#include "support/host.h"
#include "support/import_hook.h"
#include "support/sandbox.h"
#include "support/standins.h"

using testing::EndsWith;
using testing::IsEmpty;

namespace {

const std::wstring helper = L"P\\A\\B\\TVQDesktopHelper\\TVQDesktopHelper.exe";

// Leaves everything ready for product 162 to succeed.
void installHelper(const std::wstring& path = helper) {
    installProgram(scratch(path));
    scriptProgram("", 3);
    SetEnvironmentVariableW(L"TVQDesktopVevLUMMode", L"None");
}

}  // namespace

TEST(ApplicationMode, RunsTheHelperInItsFolderWithTheModeOfTheSwitch) {
    // Only the exact text "1" gives Connected. "01", "1 " and an unset switch all give Desktop, so
    // the value is compared as text and not read as a number.
    const struct {
        unsigned productId;
        const wchar_t* modeVariable;
        const wchar_t* switchValue;
        const wchar_t* parameters;
    } cases[] = {
        {162, L"TVQDesktopVevLUMMode", L"1", L"\" -SetMode Connected"},
        {57, L"TVQDesktopVevKVNMode", nullptr, L"\" -SetMode Desktop"},
        {132, L"TVQDesktopVevTSLMode", L"01", L"\" -SetMode Desktop"},
        {160, L"TVQDesktopVevABRMode", L"1 ", L"\" -SetMode Desktop"},
    };
    for (const Host& host : {desktopHost, platformHost}) {
        inHost(host, [&](Library& dll) {
            installHelper();
            for (const auto& row : cases) {
                SetEnvironmentVariableW(row.modeVariable, L"None");
                SetEnvironmentVariableW(L"TVQDesktopLauncherSwitchMode", row.switchValue);
                ASSERT_EQ(dll.tvSecVDL_SetApplicationMode(row.productId), 1);
                // A variable left at None would let a later row pass even if the library looked at
                // the wrong product's variable.
                SetEnvironmentVariableW(row.modeVariable, nullptr);

                const Start start = takeStart();
                EXPECT_EQ(start.program, scratch(helper));
                EXPECT_THAT(start.commandLine, EndsWith(row.parameters));
                EXPECT_EQ(start.workingFolder, scratch(L"P\\A\\B\\TVQDesktopHelper"));
            }
        });
    }
}

TEST(ApplicationMode, OnlyExitCodeThreeIsSuccess) {
    inHost(desktopHost, [](Library& dll) {
        installHelper();
        {
            const auto refusing = HOOK(dll.module, ShellExecuteExW, [](auto, SHELLEXECUTEINFOW* request) {
                EXPECT_EQ(request->fMask, 0x800040U);
                EXPECT_EQ(request->nShow, 5);
                return FALSE;
            });
            EXPECT_EQ(dll.tvSecVDL_SetApplicationMode(162), 0);
        }
        // The hook ended with its block, so the helper really runs now, and it is the exit code 0
        // that makes the call fail.
        scriptProgram("", 0);
        EXPECT_EQ(dll.tvSecVDL_SetApplicationMode(162), 0);
        EXPECT_EQ(takeStart().program, scratch(helper));
    });
}

TEST(ApplicationMode, StartsNothingUnlessTheModeIsNoneAndTheHelperIsThere) {
    inHost(desktopHost, [](Library& dll) {
        SetEnvironmentVariableW(L"TVQDesktopVevLUMMode", L"None");
        // The mode is right, but no helper is installed yet.
        EXPECT_EQ(dll.tvSecVDL_SetApplicationMode(162), 0);

        installHelper();
        // An id without a product must not lead to this shorter variable name, although it holds
        // None.
        SetEnvironmentVariableW(L"TVQDesktopVevMode", L"None");
        EXPECT_EQ(dll.tvSecVDL_SetApplicationMode(0), 0);
        // Case, length and a trailing space all count. The null at the end deletes the variable,
        // so that case is a missing one.
        for (const wchar_t* mode : {L"none", L"None ", L"Non", L"", static_cast<const wchar_t*>(nullptr)}) {
            SetEnvironmentVariableW(L"TVQDesktopVevLUMMode", mode);
            EXPECT_EQ(dll.tvSecVDL_SetApplicationMode(162), 0);
        }
        EXPECT_THAT(takeJournal(), IsEmpty());
    });
}

TEST(ApplicationMode, AHostFolderTooLongToJoinNeverRunsAHelperFromTheCurrentFolder) {
    // The host's own path still fits MAX_PATH; that of the helper's folder does not.
    const std::wstring folder(246 - scratch(L"1\\").size(), L'x');
    inHost({.exe = folder + L"\\host.exe"}, [](Library& dll) {
        // The helper lies under its bare name, where a failed join that left only the file name
        // would find it.
        installHelper(L"TVQDesktopHelper.exe");
        EXPECT_EQ(dll.tvSecVDL_SetApplicationMode(162), 0);
        EXPECT_THAT(takeJournal(), IsEmpty());
    });
}

TEST(ApplicationMode, AVariableThatChangesBetweenTheTwoReadsIsReadAsItIsThen) {
    const std::wstring grown(1000, L'x');
    // The size is asked for while the variable holds None, and the hook changes it just before a
    // read into a buffer. The new value no longer fits, is shorter, is empty, or is gone.
    for (const wchar_t* later : {grown.c_str(), L"a", L"", static_cast<const wchar_t*>(nullptr)}) {
        SetEnvironmentVariableW(L"V", L"None");
        // Null means the test program's own imports, because readEnvVar is called here directly
        // and not through the DLL.
        const auto racing =
            HOOK(nullptr, GetEnvironmentVariableW, [&](auto real, auto name, auto out, auto size) {
                if (out) {
                    SetEnvironmentVariableW(L"V", later);
                }
                return real(name, out, size);
            });
        CString text = L"left over";
        // An empty variable counts as found and only a deleted one as missing, although Windows
        // returns a length of 0 for both. Either way the old text must go.
        EXPECT_EQ(readEnvVar(text, L"V"), later != nullptr);
        EXPECT_STREQ(text.GetString(), later ? later : L"");
    }
}
