// Stands in for the COM login manager: an in-process server for its two classes. It records each call, and
// fails the one that STANDIN_FAIL names; with "no user" the user query succeeds without giving one.
//
// It shares no declaration with the library. Its function tables are filled by position, so that a slip in
// the library's interfaces shows.

#include <windows.h>

#include <array>
#include <atomic>
#include <string>

#include "standins/script.h"

namespace {

constexpr wchar_t managerClass[] = L"{69EF7FA2-6705-47CF-AA78-2E4264D24EB3}";
constexpr wchar_t userClass[] = L"{1C670520-7100-42D4-A39B-F37C0EDDC010}";

HMODULE self = nullptr;
std::atomic<long> references = 0;
char signInToken = 0;

bool fails(const std::wstring& call) {
    return standin::recordCall(L"COM login manager", call);
}

bool is(const GUID& id, const wchar_t* text) {
    GUID parsed{};
    return SUCCEEDED(IIDFromString(text, &parsed)) && parsed == id;
}

using Table = std::array<void*, 16>;

// A COM object as it lies in memory: it begins with a pointer to its table. The objects here are static, and
// count their references together.
struct Object {
    const Table* table;
    const wchar_t* name;
    const wchar_t* interfaceId;
};

ULONG addRef(Object*) {
    return ++references;
}

ULONG release(Object*) {
    return --references;
}

HRESULT handOut(Object& object, void** out) {
    addRef(&object);
    *out = &object;
    return S_OK;
}

HRESULT queryInterface(Object* object, const IID& id, void** out);

HRESULT unexpected() {
    fails(L"an entry that must not be called");
    return E_NOTIMPL;
}

template <class... Functions>
Table makeTable(std::pair<int, Functions>... entries) {
    Table table;
    table.fill(reinterpret_cast<void*>(&unexpected));
    table[0] = reinterpret_cast<void*>(&queryInterface);
    table[1] = reinterpret_cast<void*>(&addRef);
    table[2] = reinterpret_cast<void*>(&release);
    ((table[entries.first] = reinterpret_cast<void*>(entries.second)), ...);
    return table;
}

HRESULT answer(const std::wstring& call, const std::wstring& text, BSTR* out) {
    *out = fails(call) ? nullptr : SysAllocString(text.c_str());
    return *out ? S_OK : E_FAIL;
}

template <int entry>
HRESULT userText(Object*, BSTR* out) {
    const std::wstring name = L"user entry " + std::to_wstring(entry);
    return answer(name, entry == 7 ? standin::userName() : name, out);
}

const Table userTable = makeTable(std::pair(7, &userText<7>), std::pair(8, &userText<8>),
                                  std::pair(9, &userText<9>), std::pair(11, &userText<11>));
Object user{&userTable, L"user", L"{E8E283D2-3C1B-3FE5-A4A2-35B3F6565F94}"};

HRESULT signIn(Object*, void** signInValue) {
    *signInValue = &signInToken;
    return fails(L"sign in") ? E_FAIL : S_OK;
}

HRESULT queryUser(Object*, void* signInValue, void** out) {
    if (fails(L"query user") || signInValue != &signInToken || *out) {
        return E_FAIL;
    }
    return standin::setting(L"STANDIN_FAIL") == L"no user" ? S_OK : handOut(user, out);
}

HRESULT signOut(Object*, const VARIANT_BOOL* flag) {
    return fails(L"sign out") || *flag != VARIANT_FALSE ? E_FAIL : S_OK;
}

HRESULT address(Object*, BSTR* out) {
    return answer(L"address", L"https://com.example", out);
}

const Table managerTable = makeTable(std::pair(7, &signIn), std::pair(10, &queryUser),
                                     std::pair(12, &signOut), std::pair(15, &address));
Object manager{&managerTable, L"manager", L"{8FAE63D1-F988-39E5-9EF9-7657D697686D}"};

// IRunnableObject, for OleRun, and IClassFactory: each kind of object has its own of both, under its name.

HRESULT run(Object* runnable, IBindCtx*) {
    return fails(L"run " + std::wstring(runnable->name)) ? E_FAIL : S_OK;
}

const Table runnableTable = makeTable(std::pair(4, &run));
Object runnables[] = {{&runnableTable, manager.name, nullptr}, {&runnableTable, user.name, nullptr}};

HRESULT createInstance(Object* factory, IUnknown*, const IID& id, void** out) {
    *out = nullptr;
    Object& object = factory->name == manager.name ? manager : user;
    return fails(L"create " + std::wstring(object.name)) ? E_FAIL : queryInterface(&object, id, out);
}

const Table factoryTable = makeTable(std::pair(3, &createInstance));
Object factories[] = {{&factoryTable, manager.name, nullptr}, {&factoryTable, user.name, nullptr}};

HRESULT queryInterface(Object* object, const IID& id, void** out) {
    *out = nullptr;
    if (id == IID_IUnknown || (object->table == &factoryTable && id == IID_IClassFactory)) {
        return handOut(*object, out);
    }
    if (id == IID_IRunnableObject) {
        return handOut(runnables[object == &user], out);
    }
    if (object->interfaceId && is(id, object->interfaceId) &&
        !fails(L"interface of " + std::wstring(object->name))) {
        return handOut(*object, out);
    }
    return E_NOINTERFACE;
}

}  // namespace

STDAPI DllGetClassObject(const CLSID& rclsid, const IID& riid, void** ppv) {
    if (!is(rclsid, managerClass) && !is(rclsid, userClass)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return queryInterface(&factories[is(rclsid, userClass)], riid, ppv);
}

// S_OK exactly when every reference has been released once.
STDAPI DllCanUnloadNow() {
    return references == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    std::array<wchar_t, MAX_PATH> path{};
    GetModuleFileNameW(self, path.data(), path.size());
    const std::pair<const wchar_t*, std::wstring> values[] = {
        {L"", path.data()},
        {L"ThreadingModel", L"Both"},
        {L"CodeBase", L"file:///" + std::wstring(path.data())}};

    for (const std::wstring classId : {managerClass, userClass}) {
        const std::wstring key = L"CLSID\\" + classId + L"\\InprocServer32";
        for (const auto& [name, text] : values) {
            const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
            if (RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, text.c_str(), bytes) !=
                ERROR_SUCCESS) {
                return E_ACCESSDENIED;
            }
        }
    }
    return S_OK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, void*) {
    self = module;
    return TRUE;
}
