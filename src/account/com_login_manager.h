#pragma once

#include "compat/cstring.h"
#include "core/owner.h"

// The COM login manager's two interfaces. Only an entry's position in the function table binds it; the first
// seven are IDispatch's.

struct IComLoginUser : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE getUserName(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE getUserText2(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE getUserText3(BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE unusedEntry10() = 0;
    virtual HRESULT STDMETHODCALLTYPE getUserText4(BSTR* text) = 0;
};

struct IComLoginManager : IDispatch {
    // The sign-in value is opaque: it is handed back as it came, and never released.
    virtual HRESULT STDMETHODCALLTYPE signIn(void** signInValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE unusedEntry8() = 0;
    virtual HRESULT STDMETHODCALLTYPE unusedEntry9() = 0;
    virtual HRESULT STDMETHODCALLTYPE queryUser(void* signInValue, IComLoginUser** user) = 0;
    virtual HRESULT STDMETHODCALLTYPE unusedEntry11() = 0;
    virtual HRESULT STDMETHODCALLTYPE signOut(VARIANT_BOOL* flag) = 0;
    virtual HRESULT STDMETHODCALLTYPE unusedEntry13() = 0;
    virtual HRESULT STDMETHODCALLTYPE unusedEntry14() = 0;
    virtual HRESULT STDMETHODCALLTYPE getPlatformAddress(BSTR* address) = 0;
};

// Worked out once per process.
bool isComLoginMgrInstalled();

// Each holds nothing when the object cannot be created.
OwnedInterface<IComLoginManager> createComLoginManager();
OwnedInterface<IComLoginUser> createComLoginUser();

// The text that an entry hands over; empty when it fails.
template <class Interface>
CString readComText(Interface& object, HRESULT (STDMETHODCALLTYPE Interface::*entry)(BSTR*)) {
    OwnedBstr text;
    return SUCCEEDED((object.*entry)(text.put())) ? text.get() : nullptr;
}

// Initialises COM, apartment-threaded, on the calling thread, and balances that if it dies on the same
// thread. On any other, CoUninitialize would take away the host's own COM.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();

private:
    bool initialized;
    DWORD threadId;
    // Keeps the id from passing to another thread after this one has ended.
    OwnedHandle thread;
};
