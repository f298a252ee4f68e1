#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>

// The slots of a loaded module's import table by function name. A null module is the test program.
std::map<std::string, void**> importSlots(HMODULE module);

// Writes a slot and returns what it held.
void* exchangeSlot(void** slot, void* function);

template <class Signature, class Body>
class ImportHook;

// While it lives, a module's calls of one imported function go to `body(real, arguments...)`. That is how the
// tests make Windows fail, and see what it is asked, without a seam in the library.
template <class Result, class... Arguments, class Body>
class ImportHook<Result(Arguments...), Body> {
public:
    ImportHook(HMODULE module, const char* name, Body body)
        : slot(importSlots(module).at(name)), body(std::move(body)) {
        active = this;
        real = reinterpret_cast<Result (*)(Arguments...)>(*slot);
        exchangeSlot(slot, reinterpret_cast<void*>(&call));
    }
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;
    ~ImportHook() { exchangeSlot(slot, reinterpret_cast<void*>(real)); }

private:
    static Result call(Arguments... arguments) { return active->body(active->real, arguments...); }

    // Every lambda has a type of its own, and so every HOOK has its own copy of this.
    static inline ImportHook* active = nullptr;
    void** slot;
    Body body;
    Result (*real)(Arguments...);
};

template <class Result, class... Arguments, class Body>
ImportHook<Result(Arguments...), Body> makeImportHook(HMODULE module, const char* name,
                                                      Result (* /*forItsType*/)(Arguments...), Body body) {
    return {module, name, std::move(body)};
}

#define HOOK(module, function, ...) makeImportHook(module, #function, &(function), __VA_ARGS__)

// Makes every call of the function return `result` and do nothing.
#define FAIL_CALLS(module, function, result) HOOK(module, function, [](auto...) { return result; })
