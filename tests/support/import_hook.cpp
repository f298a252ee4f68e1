#include "support/import_hook.h"

std::map<std::string, void**> importSlots(HMODULE module) {
    auto* const base = reinterpret_cast<BYTE*>(module ? module : GetModuleHandleW(nullptr));
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    std::map<std::string, void**> slots;
    for (const auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + table); dll->Name != 0; ++dll) {
        auto** slot = reinterpret_cast<void**>(base + dll->FirstThunk);
        for (const auto* entry = reinterpret_cast<ULONG_PTR*>(base + dll->OriginalFirstThunk); *entry != 0;
             ++entry, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*entry)) {
                slots[reinterpret_cast<char*>(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + *entry)->Name)] =
                    slot;
            }
        }
    }
    return slots;
}

void* exchangeSlot(void** slot, void* function) {
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    void* const before = std::exchange(*slot, function);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return before;
}
