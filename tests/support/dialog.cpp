/*
 * Answers the task dialogs that open while an action runs and records what they showed. The action
 * is blocked as long as a dialog is open, so a timer on the same thread searches its windows,
 * copies each dialog that is ready and then clicks the button.
 */
#include "support/dialog.h"

#include <commctrl.h>

#include <array>

namespace {

// Global because the timer callback takes no argument of the caller's. It holds pointers into the
// running answerDialogs call, so such calls must not nest.
struct {
    int button;
    const std::function<bool(HWND)>* ready;
    std::vector<Dialog>* seen;
} user;

// Text beyond 1023 characters is cut off.
std::wstring read(HWND window, decltype(GetWindowTextW)* reader = GetWindowTextW) {
    std::array<wchar_t, 1024> text{};
    reader(window, text.data(), text.size());
    return text.data();
}

Dialog lookAt(HWND window) {
    Dialog dialog{read(window), {}, {}, false, GetWindow(window, GW_OWNER)};
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = read(child, GetClassNameW);
        if (kind == WC_BUTTONW) {
            dialog.buttons.push_back(read(child));
        } else if (kind == WC_STATICW && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            dialog.hasIcon = true;
        } else {
            dialog.content += read(child);
        }
    }
    return dialog;
}

BOOL CALLBACK answerIfDialog(HWND window, LPARAM) {
    if (read(window, GetClassNameW) == L"#32770" && IsWindowVisible(window) && (*user.ready)(window)) {
        user.seen->push_back(lookAt(window));
        // Comes after the copy, since the click may close the window.
        SendMessageW(window, TDM_CLICK_BUTTON, user.button, 0);
    }
    return TRUE;
}

}  // namespace

std::vector<Dialog> answerDialogs(const std::function<void()>& action, int button,
                                  const std::function<bool(HWND)>& ready) {
    std::vector<Dialog> seen;
    user = {button, &ready, &seen};
    // The dialog's own message loop runs this timer.
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), answerIfDialog, 0);
    });
    action();
    KillTimer(nullptr, timer);
    user = {};
    return seen;
}
