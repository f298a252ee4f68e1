#pragma once

#include <windows.h>

#include <commctrl.h>

// TaskDialogIndirect, also in a host whose manifest does not ask for the common controls version 6. When the
// dialog cannot be shown, the three outputs may be left as they were.
void showTaskDialog(const TASKDIALOGCONFIG& config, int* button, int* radioButton, BOOL* verificationChecked);
