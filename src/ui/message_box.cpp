/*
 * Prepares a TASKDIALOGCONFIG in the constructors and passes it to showTaskDialog in show. The
 * flashing box lets the base constructor fill the structure first, then replaces the owner and
 * adds buttons, an icon and a callback.
 */
#include "ui/message_box.h"

#include "compat/afx_thread.h"
#include "core/shell.h"

namespace {

HWND findOwnerWindow() {
    const CWinThread* thread = AfxGetThread();
    const CWnd* mainWindow = thread ? thread->GetMainWnd() : nullptr;
    return mainWindow ? mainWindow->GetSafeHwnd() : GetActiveWindow();
}

HRESULT CALLBACK flashingDialogCallback(HWND dialog, UINT notification, WPARAM /*wParam*/, LPARAM lParam,
                                        LONG_PTR /*data*/) {
    if (notification == TDN_HYPERLINK_CLICKED) {
        shellOpen(reinterpret_cast<const wchar_t*>(lParam), nullptr, nullptr);
    } else if (notification == TDN_TIMER) {
        // One flash at the default rate: the next tick asks again.
        FLASHWINFO flash{
            .cbSize = sizeof flash, .hwnd = dialog, .dwFlags = FLASHW_TRAY, .uCount = 1, .dwTimeout = 0};
        FlashWindowEx(&flash);
    }
    // S_OK also lets a clicked button close the dialog; S_FALSE would keep it open.
    return S_OK;
}

}  // namespace

tvsecwrapmsgbox::tvsecwrapmsgbox(const CString& title, const CString& content)
    : title(title), content(content) {
    config.cbSize = sizeof config;
    config.hwndParent = findOwnerWindow();
    config.dwFlags = TDF_ENABLE_HYPERLINKS | TDF_SIZE_TO_CONTENT;
    // `this->` matters: the bare names are the constructor's parameters, whose buffers may be gone
    // by the time show runs. The members live as long as `config`.
    config.pszWindowTitle = this->title.GetString();
    config.pszContent = this->content.GetString();
}

int tvsecwrapmsgbox::show() {
    showTaskDialog(config, &button, &radioButton, &verificationChecked);
    return button;
}

tvsecwrapflashingmessagebox::tvsecwrapflashingmessagebox(const CString& title, const CString& content,
                                                         TASKDIALOG_COMMON_BUTTON_FLAGS buttons, PCWSTR icon)
    : tvsecwrapmsgbox(title, content) {
    config.dwCommonButtons = buttons;
    config.pszMainIcon = icon;
    // Added with |= to keep the base's flags: without TDF_ENABLE_HYPERLINKS no link click would
    // reach the callback. The timer flag makes the dialog send TDN_TIMER about every 200
    // milliseconds.
    config.dwFlags |= TDF_CALLBACK_TIMER;
    config.pfCallback = flashingDialogCallback;
    // Only a window without an owner gets a taskbar button.
    config.hwndParent = nullptr;
}
