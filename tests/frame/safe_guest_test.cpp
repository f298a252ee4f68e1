// The library as a guest in someone else's process, judged from outside the built DLL.

#include <gmock/gmock.h>

#include <latch>
#include <thread>

#include "core/module.h"
#include "support/dialog.h"
#include "support/host.h"
#include "support/import_hook.h"
#include "support/resources.h"
#include "support/sandbox.h"
#include "support/standins.h"

namespace {

// How many BSTRs the calls below have been handed, and have freed.
int bstrsFreedByHost = 0;

// An export that hands over a text, which must be there on success unless `mayBeNull`.
int withText(int (*exported)(BSTR*), bool mayBeNull = false) {
    const TextAnswer answer = askText(exported);
    // The text was freed on this side, so it is counted even when the export reported failure.
    bstrsFreedByHost += answer.text ? 1 : 0;
    EXPECT_TRUE(answer.text || !answer.result || mayBeNull);
    return answer.result;
}

// Both texts must be there on success and neither on failure. That is why the count can rise by 2
// * result: OwnedBstr frees both on return after a 1, and there is nothing to free after a 0.
int getCommandLine(const Library& dll) {
    OwnedBstr exePath;
    OwnedBstr arguments;
    const int result =
        dll.tvSecVDL_GetStartAppCommandLine(L"Name", L"say \"hi\"", exePath.put(), arguments.put());
    EXPECT_TRUE(!exePath == !result && !arguments == !result);
    bstrsFreedByHost += 2 * result;
    return result;
}

// Sign-out is tried only after a successful sign-in. A missing text is accepted with success here,
// and is then not counted as freed.
int signInAndOut(const Library& dll) {
    return withText(dll.tvSecOnline_Login, true) && withText(dll.tvSecOnline_Logoff, true);
}

// The error box holds the call up until it is answered, so the result is carried out of the
// callback.
int initializeAndAnswerBox(const Library& dll) {
    int result = -1;
    answerDialogs([&] { result = initialize(dll, 162).result; });
    return result;
}

// Sets up programs, registry values and both sign-in back ends together, whichever use is to run.
// A use's prepare comes after this and adds to it or breaks a part.
void installEverything() {
    const std::wstring bin = installMedia();
    installProgram(bin + L"\\TVQDesktopIM\\TVQDesktopIM.exe");
    setValue(HKEY_LOCAL_MACHINE, launcherKey, L"Path", bin, REG_EXPAND_SZ);
    setValue(HKEY_LOCAL_MACHINE, updaterKey, L"IMPrototype", installProgram(scratch(L"updater.exe")));
    installProgram(scratch(L"P\\A\\B\\TVQDesktopHelper\\TVQDesktopHelper.exe"));
    SetEnvironmentVariableW(L"TVQDesktopVevLUMMode", L"None");
    // Exit code 3 is what tvSecVDL_SetApplicationMode takes for success.
    scriptProgram(std::string(5000, 'x'), 3);
    useComLoginManager();
    useLoginClient();
    // Too long to be held without an allocation.
    SetEnvironmentVariableW(L"STANDIN_USER", std::wstring(300, L'u').c_str());
}

// Both back ends are set up, so it takes this switch to send a sign-in to the COM login manager.
void selectCom() {
    setValue(HKEY_CURRENT_USER, switchKey, L"EnableTrvLoginManager", 1);
}

const Host namedHost{.versionStrings = {{L"ProductName", L"A product of some name"}}};
// Under this file name the library's own folder can decide the edition, so the Versions use goes
// through that search as well.
const Host mainApplication{.exe = L"P\\A\\B\\tarvmain.exe", .files = platformHost.files};

// Something that a host does with a freshly loaded library, and the answer that it gets when memory is
// plenty.
struct Use {
    const char* name;
    // Held by reference, so a host named in the table must outlive it; a temporary would dangle.
    const Host& host;
    int answer;
    int (*call)(const Library& dll);
    // Runs after installEverything and before the first call, and does nothing unless a row
    // supplies it.
    void (*prepare)() = [] {};
};

// clang-format off
const Use uses[] = {
    {"IsVdl", platformHost, 1, [](auto& dll) { return dll.tvSec_IsVDL(); }},
    {"Versions", mainApplication, 1, [](auto& dll) {
        // & instead of && lets all three calls run even when one has given 0.
        return withText(dll.tvSec_GetBuildNumber) & withText(dll.tvSec_getVerStr) & dll.tvSec_IsVDL(); }},
    {"Menu", namedHost, 1, [](auto& dll) {
        return initialize(dll, 57).result & dll.tvSec_IsShowLogin() & askStatus(dll.tvSec_Terminate).result; }},
    {"StartApp", platformHost, 1, [](auto& dll) { return dll.tvSecVDL_StartApp(162, L"-extra arguments"); }},
    {"FailedStart", desktopHost, 0, [](auto& dll) { return dll.tvSec_StartQEXClient(); },
        [] { makeFile(installMedia() + L"\\KLVStart.exe"); }},
    {"CommandLine", desktopHost, 1, getCommandLine},
    {"ApplicationMode", desktopHost, 1, [](auto& dll) { return dll.tvSecVDL_SetApplicationMode(162); }},
    {"DesktopUpdate", desktopHost, 1, [](auto& dll) {
        return askStatus(dll.tvCheckForUpdates_CheckForUpdates).result; }},
    {"PlatformUpdate", platformHost, 1, [](auto& dll) -> int {
        // && keeps these in order, initialising first, and stops at the first step that fails.
        return initialize(dll, 162).result && dll.tvCheckForUpdates_IsShowCheckForUpdatesEx() &&
               askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx1).result &&
               askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx2).result; }},
    {"ClientSignIn", desktopHost, 1, signInAndOut},
    {"FailedClientSignIn", desktopHost, 0, signInAndOut, [] { failCall(L"login", 7); }},
    {"FailedClientSignOut", desktopHost, 0, signInAndOut, [] { failCall(L"logout"); }},
    {"ComSignIn", desktopHost, 1, signInAndOut, selectCom},
    {"FailedComSignIn", desktopHost, 0, signInAndOut, [] { selectCom(); failCall(L"interface of user"); }},
    {"FailureBox", platformHost, 0, initializeAndAnswerBox, [] { failCall(L"login", 3); }},
};
// clang-format on

void PrintTo(const Use& use, std::ostream* out) {
    *out << use.name;
}

// Runs `work` and checks that every BSTR made by the library or for it was freed, and every COM reference
// released.
void expectComAndBstrsBalanced(const Library& dll, const std::function<void()>& work) {
    // The handle is found without adding a reference, so looking does not keep the server loaded.
    HMODULE server = GetModuleHandleW(L"standin_login_manager.dll");
    // bstrs is a running balance: up for each text made in the library or the COM server, down for
    // each one the library frees. What remains must be what the host was handed and freed. When a
    // sign-in and a sign-out each hand over a text, both counts end at 2.
    int bstrs = bstrsFreedByHost = 0;
    // The comma passes the text on after counting it; a failed allocation is null and adds
    // nothing.
    const auto counted = [&](BSTR text) { return bstrs += text ? 1 : 0, text; };
    const auto ours =
        HOOK(dll.module, SysAllocString, [&](auto real, auto text) { return counted(real(text)); });
    const auto theirs =
        HOOK(server, SysAllocString, [&](auto real, auto text) { return counted(real(text)); });
    // Freeing null is allowed, so it is passed on without lowering the balance.
    const auto freed = HOOK(dll.module, SysFreeString, [&](auto real, BSTR text) {
        bstrs -= text ? 1 : 0;
        real(text);
    });
    work();
    EXPECT_EQ(bstrs, bstrsFreedByHost);

    // A COM server answers S_OK here only while it has no live objects or locks, so this reveals a
    // reference that was not released.
    HRESULT (*canUnloadNow)() = nullptr;
    ASSERT_TRUE(findExport(server, "DllCanUnloadNow", canUnloadNow));
    EXPECT_EQ(canUnloadNow(), S_OK) << "a COM reference is still held";
}

// Runs the use with the library's Nth allocation failing, and every later one too when memory `staysOut`.
// Says whether it got that far.
bool runOutOfMemory(const Library& dll, const Use& use, int nth, bool staysOut) {
    int count = 0;
    // The four hooks below share this count. With nth = 3 the third allocation fails, whichever
    // function makes it; the fourth succeeds again unless memory stays out.
    const auto fails = [&] { return ++count == nth || (staysOut && count > nth); };
    const auto heap =
        HOOK(dll.module, malloc, [&](auto real, auto... a) { return fails() ? nullptr : real(a...); });
    const auto zeroed =
        HOOK(dll.module, calloc, [&](auto real, auto... a) { return fails() ? nullptr : real(a...); });
    const auto grown =
        HOOK(dll.module, realloc, [&](auto real, auto... a) { return fails() ? nullptr : real(a...); });
    // This sits on top of the counting hook of expectComAndBstrsBalanced, so a refused text is not
    // counted there.
    const auto bstr = HOOK(dll.module, SysAllocString,
                           [&](auto real, auto text) { return fails() ? nullptr : real(text); });
    const int answer = use.call(dll);
    // Giving up with 0 is acceptable, but only if an allocation really was refused; otherwise the
    // usual answer is due.
    EXPECT_TRUE(answer == use.answer || (answer == 0 && count >= nth)) << "allocation " << nth;
    // Fewer than nth allocations means that none was refused, which tells the caller to stop.
    return count >= nth;
}

class SafeGuest : public testing::TestWithParam<Use> {
protected:
    // The body begins with a freshly loaded library, after a first use has let Windows fill its caches.
    static void inPreparedHost(const std::function<void(Library&, const Use&)>& body) {
        const Use& use = GetParam();
        inHost(use.host, [&](Library& dll) {
            installEverything();
            use.prepare();
            // A failed ASSERT leaves only this lambda, which is enough to skip the reload and the
            // body.
            ASSERT_EQ(use.call(dll), use.answer);
            dll.reload();
            body(dll, use);
        });
    }
};

}  // namespace

TEST_P(SafeGuest, SurvivesEachAllocationFailingAndThenWorks) {
    inPreparedHost([](Library& dll, const Use& use) {
        const int handles = countHandles();
        for (const bool staysOut : {false, true}) {
            bool ranOut = true;
            // Fails the first allocation, then the second, and so on until a run ends before its
            // nth. A use with five allocations runs six times, the last without a refusal. A
            // recorded failure stops the loop, so one fault is not reported again for each later
            // nth.
            for (int nth = 1; ranOut && !HasFailure(); ++nth) {
                expectComAndBstrsBalanced(dll, [&] { ranOut = runOutOfMemory(dll, use, nth, staysOut); });
                // Same load, with memory back: the refused allocation must not have left behind a
                // half-made state that spoils later calls.
                EXPECT_EQ(use.call(dll), use.answer) << "after allocation " << nth << " failed";
                // Only a fresh load repeats the allocations of a first call, which the next nth
                // has to reach.
                dll.reload();
            }
        }
        EXPECT_EQ(countHandles(), handles);
    });
}

TEST_P(SafeGuest, LeavesNothingBehindPerCallOrPerLoad) {
    inPreparedHost([](Library& dll, const Use& use) {
        // Two baselines, because a first call may keep things for as long as the library is
        // loaded. Five more calls must add nothing to the second, and the reload must bring
        // everything back to the first.
        const Resources beforeFirstCall = Resources::now();
        use.call(dll);
        const Resources afterFirstCall = Resources::now();
        expectComAndBstrsBalanced(dll, [&] {
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(use.call(dll), use.answer);
            }
        });
        EXPECT_EQ(Resources::now(), afterFirstCall);
        dll.reload();
        EXPECT_EQ(Resources::now(), beforeFirstCall);
    });
}

INSTANTIATE_TEST_SUITE_P(, SafeGuest, testing::ValuesIn(uses));

TEST(Guest, ThreadsThatRaceToBeFirstGetOneEdition) {
    // Here the answer depends on who comes first: tvSec_IsVDL looks beside the host, the others beside the
    // library.
    inHost({L"app\\tarvmain.exe", L"lib\\tvsecwrap.dll", {L"lib\\Vandrel.dat"}}, [](Library& dll) {
        // Reloading after each round forgets the edition, so the next round is a race again.
        for (int round = 0; round < 20; ++round, dll.reload()) {
            std::atomic<int> probes = 0;
            const auto slow = HOOK(dll.module, GetFileAttributesW, [&](auto real, const wchar_t* path) {
                ++probes;
                // The delay widens the gap in which a second thread could begin a search of its
                // own.
                Sleep(5);
                return real(path);
            });
            std::array<int, 8> isPlatform{};
            // Holds the threads back until all eight have arrived, so that their first calls fall
            // close together.
            std::latch start(isPlatform.size());
            std::vector<std::jthread> threads;
            threads.reserve(isPlatform.size());
            for (int& answer : isPlatform) {
                // Neighbouring threads ask by different routes, and the round swaps them: threads
                // 0, 2, 4 and 6 ask directly in round 0, the others in round 1.
                threads.emplace_back([&, asksDirectly = (threads.size() + round) % 2 == 0] {
                    start.arrive_and_wait();
                    // Only the platform edition writes this status.
                    answer = asksDirectly ? dll.tvSec_IsVDL()
                                          : askStatus(dll.tvCheckForUpdates_CheckForUpdatesEx1).status == 0;
                });
            }
            // Destroying a jthread joins it, so all answers are written before they are read.
            threads.clear();
            EXPECT_THAT(isPlatform, testing::Each(dll.tvSec_IsVDL()));
            EXPECT_EQ(probes, 2) << "one for Korvane and one for the marker";
        }
    });
}

TEST(Guest, IdleQuestionsCallNothingOutsideTheLibraryAfterTheirFirstTime) {
    inHost(desktopHost, [](Library& dll) {
        useLoginClient();
        initialize(dll, 1);
        const auto askAll = [&] {
            return dll.tvSec_IsVDL() + dll.tvSec_IsShowLogin() + dll.tvSec_IsEnableLogin() +
                   dll.tvSec_IsShowLogoff() + dll.tvSec_IsEnableLogoff() + dll.tvSec_IsShowLoginEx();
        };
        // Three of the six questions are answered with 1. This pass also gets the one-time work
        // done before the imports are taken away.
        ASSERT_EQ(askAll(), 3);

        // An allocation, a lock or a system call would go through an import, and now crash.
        std::map<void**, void*> imports;
        for (const auto& [name, slot] : importSlots(dll.module)) {
            imports[slot] = exchangeSlot(slot, nullptr);
        }
        // EXPECT and not ASSERT, since returning early would leave the import slots null.
        EXPECT_EQ(askAll(), 3);
        for (const auto& [slot, function] : imports) {
            // The imports must be back before the library is unloaded, which can call through them
            // too.
            exchangeSlot(slot, function);
        }
    });
}
