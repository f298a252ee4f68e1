#pragma once

#include "compat/cstring.h"
#include "ui/task_dialog.h"

// A task dialog with an OK button, owned by the thread's main window or else by its active window.
class tvsecwrapmsgbox {
public:
    tvsecwrapmsgbox(const CString& title, const CString& content);
    // `config` points into `title` and `content`.
    tvsecwrapmsgbox(const tvsecwrapmsgbox&) = delete;
    tvsecwrapmsgbox& operator=(const tvsecwrapmsgbox&) = delete;
    virtual ~tvsecwrapmsgbox() = default;

    // Blocks until the user closes the box. Returns the button's id, or 0 when the box could not be shown.
    virtual int show();

protected:
    TASKDIALOGCONFIG config{};

private:
    int button = 0;
    int radioButton = 0;
    BOOL verificationChecked = FALSE;
    const CString title;
    const CString content;
};

// A box that gets noticed while the host has no window yet: it has a taskbar button of its own, which
// flashes. Links in its content are opened with the shell.
class tvsecwrapflashingmessagebox : public tvsecwrapmsgbox {
public:
    tvsecwrapflashingmessagebox(const CString& title, const CString& content,
                                TASKDIALOG_COMMON_BUTTON_FLAGS buttons, PCWSTR icon);
};
