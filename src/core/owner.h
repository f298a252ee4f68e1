#pragma once

#include <windows.h>

#include <oleauto.h>

#include <utility>

// Owns one resource of the system, null standing for none. `Close` releases it and says whether that worked.
template <class Resource, class Close>
class Owner {
public:
    Owner() = default;
    explicit Owner(Resource resource) : resource(resource) {}
    Owner(Owner&& other) noexcept : resource(other.release()) {}
    Owner& operator=(Owner&&) = delete;
    ~Owner() { close(); }

    explicit operator bool() const { return resource != nullptr; }
    Resource get() const { return resource; }
    Resource operator->() const { return resource; }

    // For an out-parameter. What was held is closed first.
    Resource* put() {
        close();
        return &resource;
    }

    Resource release() { return std::exchange(resource, nullptr); }

    // A resource that fails to close is given up: by a second try its value may belong to the host.
    bool close() { return !resource || Close{}(release()); }

private:
    Resource resource = nullptr;
};

struct CloseResource {
    bool operator()(HANDLE handle) const { return CloseHandle(handle) != FALSE; }
    bool operator()(HKEY key) const { return RegCloseKey(key) == ERROR_SUCCESS; }
    bool operator()(HMODULE module) const { return FreeLibrary(module) != FALSE; }
    bool operator()(BSTR text) const {
        SysFreeString(text);
        return true;
    }
    bool operator()(IUnknown* object) const {
        object->Release();
        return true;
    }
};

using OwnedHandle = Owner<HANDLE, CloseResource>;
using OwnedKey = Owner<HKEY, CloseResource>;
using OwnedModule = Owner<HMODULE, CloseResource>;
using OwnedBstr = Owner<BSTR, CloseResource>;
template <class Interface>
using OwnedInterface = Owner<Interface*, CloseResource>;
