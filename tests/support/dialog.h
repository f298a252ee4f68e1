#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What a user saw of a task dialog.
struct Dialog {
    std::wstring title;
    std::wstring content;
    std::vector<std::wstring> buttons;
    bool hasIcon = false;
    HWND owner = nullptr;
};

// Runs `action` and answers each task dialog that it shows on this thread with `button`, but not before
// `ready`, which is asked again and again with the dialog's window, says so.
std::vector<Dialog> answerDialogs(
    const std::function<void()>& action, int button = IDOK,
    const std::function<bool(HWND)>& ready = [](HWND) { return true; });
