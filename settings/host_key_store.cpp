// The expected host key is no secret: a per-user registry value under a key of the tool's own, where an
// administrator can also read or set it with the usual registry tools.
#include "settings/device_settings.h"

#include <windows.h>

#include <cwchar>

#include "settings/utf8.h"
#include "win32/win32_owners.h"

namespace {

const wchar_t kKeyPath[] = L"Software\\Dravik\\Dravik_Quillet";
const wchar_t kValueName[] = L"ExpectedHostKey";

}  // namespace

namespace device_settings {

std::string ReadExpectedHostKey()
{
    RegKeyPtr key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_QUERY_VALUE, OutParam(key)) != ERROR_SUCCESS) {
        return std::string();
    }
    DWORD bytes = 0;
    if (RegGetValueW(key.get(), nullptr, kValueName, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
        return std::string();
    }
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(key.get(), nullptr, kValueName, RRF_RT_REG_SZ, nullptr, &text[0], &bytes) != ERROR_SUCCESS) {
        return std::string();
    }
    return Utf8FromWide(text.c_str(), std::wcslen(text.c_str()));
}

bool WriteExpectedHostKey(const std::string& text)
{
    std::wstring wide = WideFromUtf8(text);
    if (wide.empty() && !text.empty()) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }

    RegKeyPtr key;
    LSTATUS status
        = RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, OutParam(key), nullptr);
    if (status == ERROR_SUCCESS) {
        DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
        status = RegSetValueExW(key.get(), kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()), bytes);
    }
    // Callers report failures the Windows way, through GetLastError.
    SetLastError(status);
    return status == ERROR_SUCCESS;
}

}  // namespace device_settings
