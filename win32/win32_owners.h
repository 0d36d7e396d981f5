// One owner per Win32 handle type, so that every path out of a function closes or frees what Windows handed
// out. Header only and free of the framework layer: settings, tests and the benchmark all use it.
#pragma once

#include <windows.h>
#include <wincred.h>

#include <memory>
#include <type_traits>

namespace win32_owners {

template <auto Close>
struct CloseWith {
    template <typename T>
    void operator()(T handle) const { Close(handle); }
};

// The blob of a credential read back holds the password: it is wiped before the store's memory goes back.
inline void WipeAndFree(CREDENTIALW* credential)
{
    if (credential->CredentialBlob)
        SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
    ::CredFree(credential);
}

// What OutParam hands to a call: the owner takes the value the call wrote once the whole expression is done.
template <typename Owner>
class OutParamFor {
public:
    explicit OutParamFor(Owner& owner) : m_owner(owner) {}
    ~OutParamFor() { m_owner.reset(m_value); }
    OutParamFor(const OutParamFor&) = delete;
    OutParamFor& operator=(const OutParamFor&) = delete;

    operator typename Owner::pointer*() { return &m_value; }

private:
    Owner& m_owner;
    typename Owner::pointer m_value = nullptr;
};

} // namespace win32_owners

// Kernel handles whose failure value is null: processes, threads, pipes, events. CreateFileW and its kin fail
// with INVALID_HANDLE_VALUE instead, which this owner would take for a handle; they need an owner of their own.
using HandlePtr = std::unique_ptr<std::remove_pointer_t<HANDLE>, win32_owners::CloseWith<::CloseHandle>>;
using RegKeyPtr = std::unique_ptr<std::remove_pointer_t<HKEY>, win32_owners::CloseWith<::RegCloseKey>>;
using ModulePtr = std::unique_ptr<std::remove_pointer_t<HMODULE>, win32_owners::CloseWith<::FreeLibrary>>;
using WindowPtr = std::unique_ptr<std::remove_pointer_t<HWND>, win32_owners::CloseWith<::DestroyWindow>>;
using CredentialPtr = std::unique_ptr<CREDENTIALW, win32_owners::CloseWith<win32_owners::WipeAndFree>>;

// For calls that hand a handle out through a pointer (RegOpenKeyExW's HKEY*, CreatePipe's HANDLE*):
// `RegOpenKeyExW(root, path, 0, access, OutParam(key))`. The owner holds the handle only from the next
// statement on, so the same expression must not read it.
template <typename Owner>
win32_owners::OutParamFor<Owner> OutParam(Owner& owner)
{
    return win32_owners::OutParamFor<Owner>(owner);
}
