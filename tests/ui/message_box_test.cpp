/*
 * Shows real message boxes and checks their owner, content, flashing, links and behaviour on
 * failure. Where a box is expected to appear, show() runs inside answerDialogs, which closes the
 * box and returns what it saw. Hooks on the test program's imports watch or replace the Windows
 * functions that the boxes call, so a hook has to be in place before show() and live until it
 * returns.
 */
#include "ui/message_box.h"

#include <gmock/gmock.h>

#include <thread>

#include "compat/afx_thread.h"
#include "support/dialog.h"
#include "support/import_hook.h"

using testing::ElementsAre;

namespace {

HWND makeWindow() {
    // STATIC is a built-in class that needs no registration. Without WS_VISIBLE the window stays
    // hidden, but it can still own a dialog.
    return CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                         nullptr);
}

Dialog showPlainBox() {
    // at(0) throws if no dialog was seen, so a missing box cannot pass unnoticed.
    return answerDialogs([] { EXPECT_EQ(tvsecwrapmsgbox(L"Title", L"Content").show(), IDOK); }).at(0);
}

}  // namespace

TEST(MessageBoxes, APlainBoxIsOwnedByItsThreadsMainWindowOrElseTheActiveOne) {
    // Shown before there is a main window or a hooked active one, this box covers the case without
    // an owner.
    const Dialog dialog = showPlainBox();
    EXPECT_EQ(dialog.title, L"Title");
    EXPECT_EQ(dialog.content, L"Content");
    EXPECT_THAT(dialog.buttons, ElementsAre(L"OK"));
    EXPECT_FALSE(dialog.hasIcon);
    EXPECT_EQ(dialog.owner, nullptr);

    const CWnd mainWindow(makeWindow());
    HWND active = makeWindow();
    // Other tests share the display, and their dialogs take the real activation away.
    const auto activation = HOOK(nullptr, GetActiveWindow, [&](auto) { return active; });
    {
        // The scope ends this thread object before the next box, which must then fall back to the
        // active window.
        const CWinThread thread(&mainWindow);
        EXPECT_EQ(showPlainBox().owner, mainWindow.GetSafeHwnd());
        // The thread object belongs to the thread that made it; another thread must not find it.
        std::jthread([] { EXPECT_EQ(AfxGetThread(), nullptr); }).join();
    }
    EXPECT_EQ(showPlainBox().owner, active);
    // A thread object without a main window has to lead to the same fallback as no thread object.
    const CWinThread withoutWindow(nullptr);
    EXPECT_EQ(showPlainBox().owner, active);
}

TEST(MessageBoxes, AFlashingBoxStandsAloneAndKeepsFlashing) {
    const CWnd mainWindow(makeWindow());
    const CWinThread thread(&mainWindow);
    std::vector<HWND> flashed;
    const auto spy = HOOK(nullptr, FlashWindowEx, [&](auto real, FLASHWINFO* flash) {
        // The fields are matched in order: size, window, flags, count, timeout. 32 is the size of
        // the structure in a 64-bit build. Each call asks for a single flash, so continued
        // flashing shows up as further calls.
        EXPECT_THAT(*flash, testing::FieldsAre(32U, testing::_, DWORD{FLASHW_TRAY}, 1U, 0U));
        flashed.push_back(flash->hwnd);
        return real(flash);
    });

    tvsecwrapflashingmessagebox box(L"Title", L"Content", TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, TD_ERROR_ICON);
    const auto flashedTwice = [&](HWND window) {
        // One flash could come from a box that flashes only as it opens, so two for the same
        // window are required before the box is answered.
        return std::count(flashed.begin(), flashed.end(), window) >= 2;
    };
    const Dialog dialog = answerDialogs([&] { EXPECT_EQ(box.show(), IDNO); }, IDNO, flashedTwice).at(0);
    EXPECT_THAT(dialog.buttons, ElementsAre(L"&Yes", L"&No"));
    EXPECT_TRUE(dialog.hasIcon);
    // There is a main window here, which would own a plain box, so a null owner shows that this
    // kind ignores it.
    EXPECT_EQ(dialog.owner, nullptr);
}

TEST(MessageBoxes, AClickedLinkGoesToTheShellAndTheBoxStaysOpen) {
    std::vector<std::wstring> opened;
    // The real function is not called, so no browser opens. Verb and file are joined into one
    // string, which the last check compares.
    const auto shell = HOOK(nullptr, ShellExecuteW, [&](auto, HWND, auto verb, auto file, auto...) {
        opened.push_back(std::wstring(verb) + L' ' + file);
        return nullptr;
    });
    // Clicks and answers false until the hook has recorded a link, then answers true so that the
    // box may be closed. The box thus has to survive the click.
    const auto clickLinkFirst = [&](HWND window) {
        if (!opened.empty()) {
            return true;
        }
        HWND link = FindWindowExW(window, nullptr, WC_LINK, nullptr);
        // The link is the whole content, so a point near the control's corner hits it. It takes
        // both press and release to make a click.
        SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        return false;
    };
    tvsecwrapflashingmessagebox box(L"Title", L"<a href=\"https://help.example\">Help</a>", TDCBF_OK_BUTTON,
                                    nullptr);
    answerDialogs([&] { EXPECT_EQ(box.show(), IDOK); }, IDOK, clickLinkFirst);
    EXPECT_THAT(opened, ElementsAre(L"open https://help.example"));
}

TEST(MessageBoxes, ABoxThatCannotBeShownAnswersZero) {
    // With this hook the box cannot load the library it needs. No dialog appears, so show() is
    // called without answerDialogs.
    const auto failing = FAIL_CALLS(nullptr, LoadLibraryExW, nullptr);
    EXPECT_EQ(tvsecwrapmsgbox(L"Title", L"Content").show(), 0);
}
