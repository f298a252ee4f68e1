/*
 * Finds and overwrites the pointers through which a loaded module calls its imported functions. A
 * slot looked up by name goes to exchangeSlot, which hands back the old pointer so that a hook can
 * call it and later restore it.
 */
#include "support/import_hook.h"

#include "support/image.h"

std::map<std::string, void**> importSlots(HMODULE module) {
    const Image image(module);
    std::map<std::string, void**> slots;
    for (const auto* dll = image.imports(); dll->Name != 0; ++dll) {
        auto** slot = image.at<void*>(dll->FirstThunk);
        // Both tables have the same order. The names are read from the first one, as the loader
        // has overwritten the slots with addresses.
        for (const auto* entry = image.at<ULONG_PTR>(dll->OriginalFirstThunk); *entry != 0; ++entry, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*entry)) {
                slots[reinterpret_cast<char*>(image.at<IMAGE_IMPORT_BY_NAME>(*entry)->Name)] = slot;
            }
        }
    }
    return slots;
}

void* exchangeSlot(void** slot, void* function) {
    DWORD protection = 0;
    // The import table is normally read-only once loaded, so a plain write would fault.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    void* const before = std::exchange(*slot, function);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return before;
}
