// The password lives in the user's credential store, which keeps it encrypted for that user; the tool itself
// never writes it anywhere else.
#include "settings/device_settings.h"

#include <windows.h>
#include <wincred.h>

#include <algorithm>
#include <cstring>

#include "win32/win32_owners.h"

namespace {

const wchar_t kTargetName[] = L"Dravik_Quillet/root";
const wchar_t kUserName[] = L"root";
// The blob limit of current Windows (5 * 512 bytes); mingw's CRED_MAX_CREDENTIAL_BLOB_SIZE is still the older 512.
const size_t kMaxBlobBytes = 5 * 512;

// Windows' own credential dialogs and cmdkey store a password as UTF-16. A UTF-8 password never holds a zero
// byte, so a blob with one is taken as UTF-16 and converted. (A UTF-16 password made only of characters beyond
// U+00FF has no zero byte either and cannot be told apart; such a password is provisioned with Dravik_Settings.)
SecretText PasswordFromBlob(const BYTE* blob, DWORD size)
{
    if (!blob || size == 0)
        return SecretText();
    if (std::find(blob, blob + size, 0) == blob + size)
        return SecretText::FromBytes(blob, size);
    if (size % sizeof(wchar_t) != 0)
        return SecretText();
    WipedBuffer<wchar_t> wide(size / sizeof(wchar_t));
    std::memcpy(wide.data(), blob, size);
    size_t length = wide.size();
    while (length > 0 && wide[length - 1] == L'\0')
        --length;
    if (std::find(wide.data(), wide.data() + length, L'\0') != wide.data() + length)
        return SecretText();
    return SecretText::FromWide(wide.data(), length);
}

}  // namespace

namespace device_settings {

SecretText ReadPassword()
{
    CREDENTIALW* raw = nullptr;
    if (!CredReadW(kTargetName, CRED_TYPE_GENERIC, 0, &raw))
        return SecretText();
    CredentialPtr credential(raw);
    return PasswordFromBlob(credential->CredentialBlob, credential->CredentialBlobSize);
}

bool WritePassword(const SecretText& password)
{
    size_t size = std::strlen(password.c_str());
    if (size == 0 || size > kMaxBlobBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }

    CREDENTIALW credential = {};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = const_cast<wchar_t*>(kTargetName);
    credential.UserName = const_cast<wchar_t*>(kUserName);
    credential.CredentialBlobSize = static_cast<DWORD>(size);
    credential.CredentialBlob = reinterpret_cast<BYTE*>(const_cast<char*>(password.c_str()));
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    return CredWriteW(&credential, 0) != FALSE;
}

}  // namespace device_settings
