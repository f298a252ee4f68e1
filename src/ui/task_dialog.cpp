/*
 * Loads comctl32.dll at run time and calls its TaskDialogIndirect while the library's manifest is
 * active. The order matters: the active manifest decides which version of the DLL the name stands
 * for, so it must be in force before the load.
 */
#include "ui/task_dialog.h"

#include "core/module.h"
#include "core/owner.h"
#include "core/paths.h"

namespace {

// While it lives, the library's own manifest is in force on the calling thread.
class ActiveManifest {
public:
    ActiveManifest() {
        const CString path = getModulePath(thisModule());
        ACTCTXW source{};
        source.cbSize = sizeof source;
        // The flags declare which fields are valid; without them CreateActCtxW would ignore
        // hModule and lpResourceName.
        source.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        source.lpSource = path.GetString();
        source.hModule = thisModule();
        source.lpResourceName = ISOLATIONAWARE_NOSTATICIMPORT_MANIFEST_RESOURCE_ID;
        context = CreateActCtxW(&source);
        // A failure is not reported: the thread then goes on under the manifest that was in force
        // before.
        active = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie);
    }
    ActiveManifest(const ActiveManifest&) = delete;
    ActiveManifest& operator=(const ActiveManifest&) = delete;

    // Undoes only the steps that succeeded. Activations are stacked per thread, so this must run
    // on the thread that ran the constructor.
    ~ActiveManifest() {
        if (active) {
            DeactivateActCtx(0, cookie);
        }
        if (context != INVALID_HANDLE_VALUE) {
            ReleaseActCtx(context);
        }
    }

private:
    HANDLE context;
    ULONG_PTR cookie = 0;
    bool active;
};

}  // namespace

void showTaskDialog(const TASKDIALOGCONFIG& config, int* button, int* radioButton,
                    BOOL* verificationChecked) {
    const ActiveManifest manifest;
    // Not imported: version 5 lacks the function, and the whole library would fail to load.
    const OwnedModule controls(LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // decltype takes just the function's type from the header, which creates no import.
    decltype(TaskDialogIndirect)* taskDialogIndirect = nullptr;
    if (findExport(controls.get(), "TaskDialogIndirect", taskDialogIndirect)) {
        taskDialogIndirect(&config, button, radioButton, verificationChecked);
    }
}
