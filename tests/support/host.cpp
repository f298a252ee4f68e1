/*
 * Runs a test body in a process of its own and wraps the DLL's exports for it. In the first
 * process inHost copies the test program and the DLL into a scratch folder and starts the copy
 * with a filter for the current test and the call's number in the environment. In the copy the
 * same test reaches inHost again, which now loads the DLL and runs the body. The exit code carries
 * the verdict back.
 */
#include "support/host.h"

#include <gtest/gtest.h>

#include "core/module.h"
#include "core/owner.h"
#include "core/text.h"
#include "standins/script.h"
#include "support/sandbox.h"

namespace {

// Set in a host: which of the test's calls of inHost it was started for.
constexpr wchar_t callVariable[] = L"TEST_HOST_CALL";
// Unlike 0, it cannot come from a run in which no test matched or no body was reached.
constexpr int bodyPassed = 42;
bool bodyRan = false;

// One node of a version resource, in 16-bit words.
std::wstring versionNode(const std::wstring& key, const std::wstring& value, bool isText,
                         const std::wstring& children = {}) {
    // Values and children start on a 32-bit boundary, so an odd count of words gets a zero word.
    const auto padded = [](std::wstring words) { return words.append(words.size() % 2, L'\0'); };
    // The value length counts words for text but bytes for binary data; the total length waits
    // until the node is complete. "Translation" takes 3 + 11 + 1 = 15 words, padded to 16, plus 4
    // of value: 20 words, so its total is 40 bytes and its value length 8.
    std::wstring node{L'\0', static_cast<wchar_t>(value.size() * (isText ? 1 : 2)), isText};
    node = padded(padded(node + key + L'\0') + value) + children;
    node[0] = static_cast<wchar_t>(node.size() * 2);
    return node;
}

// The strings go in under the second of two languages, and neither is the user's.
void addVersionResource(const std::wstring& exe, const std::map<std::wstring, std::wstring>& strings) {
    std::wstring table;
    for (const auto& [name, text] : strings) {
        table += versionNode(name, text + L'\0', true);
    }
    // The signature 0xFEEF04BD, low word first; the resize fills the other fields with zeros.
    std::wstring fixedInfo = L"\x04BD\xFEEF";
    fixedInfo.resize(sizeof(VS_FIXEDFILEINFO) / 2);
    const std::wstring languages = versionNode(L"Translation", L"\x0407\x04B0\x040C\x04B0", false);
    std::wstring resource =
        versionNode(L"VS_VERSION_INFO", fixedInfo, false,
                    versionNode(L"StringFileInfo", {}, true, versionNode(L"040C04B0", {}, true, table)) +
                        versionNode(L"VarFileInfo", {}, true, languages));

    HANDLE update = BeginUpdateResourceW(exe.c_str(), FALSE);
    ASSERT_TRUE(UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), 0, resource.data(),
                                static_cast<DWORD>(resource.size() * 2)));
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
}

void startHost(const Host& host, const std::wstring& call) {
    const std::wstring root = scratch(call + L"\\");
    const std::wstring exe = copyFile(built(L"tests\\tvsecwrap_tests.exe"), root + host.exe);
    copyFile(built(L"bin\\tvsecwrap.dll"), root + host.library);
    for (const std::wstring& file : host.files) {
        makeFile(root + file);
    }
    if (!host.versionStrings.empty()) {
        addVersionResource(exe, host.versionStrings);
    }

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::wstring commandLine = L"host --gtest_brief=1 --gtest_filter=" +
                               utf8ToWide(std::string(test.test_suite_name()) + "." + test.name());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // The host inherits the variable. It is removed right after the start, so that no later child
    // of this process gets it.
    SetEnvironmentVariableW(callVariable, call.c_str());
    const BOOL created = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        root.c_str(), &startup, &started);
    SetEnvironmentVariableW(callVariable, nullptr);
    ASSERT_TRUE(created) << GetLastError();

    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    EXPECT_EQ(exitCode, bodyPassed) << "in host " << call;
}

}  // namespace

// `path` is declared before `module`, so the member is set by the time the library is loaded from
// it; the parameter of the same name has been moved from by then.
Library::Library(std::wstring path) : path(std::move(path)), module(LoadLibraryW(this->path.c_str())) {
    EXPECT_NE(module, nullptr) << GetLastError();
#define BIND_EXPORT(name) EXPECT_TRUE(findExport(module, #name, name));
    FOR_EACH_EXPORT(BIND_EXPORT)
#undef BIND_EXPORT
}

void Library::unload() {
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr) << "the library is still loaded";
}

void Library::reload() {
    unload();
    *this = Library(path);
}

void inHost(const Host& host, const std::function<void(Library&)>& body) {
    static int calls = 0;
    static const std::optional<std::wstring> wantedCall = standin::setting(callVariable);
    // A host counts from 1 again and runs only the body whose number it was given, so the calls
    // must come in the same order in both processes.
    const std::wstring call = std::to_wstring(++calls);
    if (!wantedCall) {
        startHost(host, call);
    } else if (*wantedCall == call) {
        moveScratchTo(call);
        Library dll(scratch(host.library));
        body(dll);
        bodyRan = true;
    }
}

// A passing run becomes 42 only if a body ran: 0 without one stays 0, and startHost then fails the
// test. A failing result is returned as it is.
int hostExitCode(int testResult) {
    return testResult == 0 && bodyRan ? bodyPassed : testResult;
}

TextAnswer askText(int (*exported)(BSTR*)) {
    wchar_t leftOver[] = L"not a BSTR: it must be overwritten, and not freed";
    BSTR text = leftOver;
    const int result = exported(&text);
    if (!text) {
        return {result, std::nullopt};
    }
    // Still the test's own array: nothing was written, and there is nothing to free.
    if (text == leftOver) {
        return {result, leftOver};
    }
    // The length comes from the BSTR itself, so embedded nulls are kept.
    const OwnedBstr owned(text);
    return {result, std::wstring(text, SysStringLen(text))};
}

StatusAnswer askStatus(int (*exported)(int*)) {
    int status = StatusAnswer::unwritten;
    const int result = exported(&status);
    return {result, status};
}

StatusAnswer initialize(const Library& dll, unsigned productId) {
    int status = StatusAnswer::unwritten;
    const int result = dll.tvSec_Initialize(productId, &status, 0);
    return {result, status};
}

void PrintTo(const TextAnswer& answer, std::ostream* out) {
    *out << answer.result << " with " << testing::PrintToString(answer.text);
}

void PrintTo(const StatusAnswer& answer, std::ostream* out) {
    *out << answer.result << " with status " << answer.status;
}
