// Round trips through the real credential store and registry: the dialog reads what Dravik_Settings wrote, and
// an administrator who looks finds both settings exactly where they are documented, in the documented form.
#include "tests/settings/settings_tests.h"

#include <windows.h>
#include <wincred.h>

#include <cstring>

#include "settings/device_settings.h"
#include "settings/utf8.h"
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "win32/win32_owners.h"

namespace {

// ForgetSettings deletes by this name and the tests read and write the credential directly under
// it, so it must stay equal to the name the settings code uses.
const wchar_t kTargetName[] = L"Dravik_Quillet/root";
const wchar_t kKeyPath[] = L"Software\\Dravik\\Dravik_Quillet";

// Copies the text while the temporary returned by ReadPassword still lives. The copy ends at the
// first zero byte, and an empty result stands for no password.
std::string Read() { return device_settings::ReadPassword().c_str(); }

// Leaves "x" as the stored password, because the refusal checks at the end compare against the
// last entry of the table.
void TestPasswordRoundTrips()
{
    // Longest first, so that each write also shows that a shorter password replaces a longer one entirely.
    const std::string passwords[] = {
        std::string(2560, 'q'),  // the most the credential store takes
        std::string(1000, 'p') + "!", "Z\xC3\xBCrich-\xCE\xA9-\xE2\x82\xAC 1 \"quoted\" back\\slash", "hunter2", "x",
    };
    for (const std::string& password : passwords) {
        std::string what = "password of " + std::to_string(password.size()) + " bytes";
        CHECK_MSG(device_settings::WritePassword(SecretText(password)), what + " is stored");
        CHECK_EQ_MSG(Read(), password, what + " reads back unchanged");
    }

    // 2561 bytes is one more than the longest entry above, so the two together pin the limit
    // exactly.
    CHECK_MSG(!device_settings::WritePassword(SecretText(std::string(2561, 'q'))),
              "a password longer than the credential store takes is refused");
    CHECK_MSG(!device_settings::WritePassword(SecretText()), "an empty password is refused");
    CHECK_EQ_MSG(Read(), "x", "a refused password leaves the stored one");
}

// Reads the credential through the Windows API instead of ReadPassword, so a mistake made alike in
// writing and reading cannot hide.
void TestStoredCredential()
{
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, \x9F
    // and the e would become one escape, \x9Fe. The text has 14 characters but 17 bytes in UTF-8,
    // so the blob size tells the encodings apart.
    const std::string password = "Gr\xC3\xBC\xC3\x9F"
                                 "e aus K\xC3\xB6ln";
    device_settings::WritePassword(SecretText(password));
    CredentialPtr credential;
    // Without a credential there is nothing to dereference, so the test ends here instead of going
    // on to the field checks.
    if (!CredReadW(kTargetName, CRED_TYPE_GENERIC, 0, OutParam(credential))) {
        CHECK_MSG(false, "a generic credential named Dravik_Quillet/root exists");
        return;
    }
    CHECK_MSG(credential->Type == CRED_TYPE_GENERIC, "the credential is generic");
    CHECK_MSG(credential->UserName && std::wcscmp(credential->UserName, L"root") == 0, "its user name is root");
    CHECK_MSG(credential->Persist == CRED_PERSIST_LOCAL_MACHINE, "it persists on this machine");
    // The size is compared first, so memcmp never reads past a shorter blob. A stored terminator
    // would make it 18 bytes instead of 17.
    CHECK_MSG(credential->CredentialBlobSize == password.size()
                  && std::memcmp(credential->CredentialBlob, password.data(), password.size()) == 0,
              "its blob is the UTF-8 bytes of the password, no terminator");
}

struct Utf16Blob {
    const char* what;
    std::wstring blob;
    const char* read;  // empty: no password
};

// What Windows' own credential dialogs and cmdkey leave behind, and blobs that only look like it.
void TestPasswordStoredAsUtf16()
{
    // The explicit lengths keep the embedded zeros, at which a plain literal would be cut: 16
    // characters plus the terminator make 17, and 7 + 1 + 8 make 16. A zero at the end is dropped
    // on reading, one in the middle makes the blob no password. The key symbol is a surrogate pair
    // in UTF-16 and four bytes in UTF-8.
    const Utf16Blob blobs[] = {
        {"a UTF-16 password", L"Windows-P\u00E4sswort", "Windows-P\xC3\xA4sswort"},
        {"a UTF-16 password with its terminator", std::wstring(L"Windows-P\u00E4sswort\0", 17),
         "Windows-P\xC3\xA4sswort"},
        {"a UTF-16 password beyond the BMP", L"Key-\U0001F511", "Key-\xF0\x9F\x94\x91"},
        {"UTF-16 with a zero inside", std::wstring(L"Windows\0Passwort", 16), ""},
        {"UTF-16 with a lone surrogate", L"Windows-\xD800", ""},
    };
    for (const Utf16Blob& row : blobs) {
        std::string what = row.what;
        CREDENTIALW credential = {};
        credential.Type = CRED_TYPE_GENERIC;
        // The structure's pointers are not const, but CredWriteW only reads through them, so
        // casting const away changes nothing.
        credential.TargetName = const_cast<wchar_t*>(kTargetName);
        credential.UserName = const_cast<wchar_t*>(L"root");
        // The size counts bytes, not characters: the first row's 16 UTF-16 units give 32.
        credential.CredentialBlobSize = static_cast<DWORD>(row.blob.size() * sizeof(wchar_t));
        credential.CredentialBlob = reinterpret_cast<BYTE*>(const_cast<wchar_t*>(row.blob.data()));
        credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
        // Type and target name are the same for each row, so every write replaces the credential
        // of the row before.
        CHECK_MSG(CredWriteW(&credential, 0) != FALSE, what + " is written the way cmdkey does");
        CHECK_EQ_MSG(Read(), std::string(row.read),
                     what + (*row.read ? " reads back as UTF-8" : " reads as no password"));
    }
}

// Returns the raw registry value, or a marker text that equals no host key when the value is
// absent, does not fit or has another type.
std::wstring RegistryText()
{
    wchar_t text[512] = {};
    DWORD type = 0;
    DWORD bytes = sizeof text;
    // RRF_RT_ANY lets a value of any type through, so that the type itself can be tested
    // afterwards. On input, bytes holds the buffer size in bytes, not in characters.
    if (RegGetValueW(HKEY_CURRENT_USER, kKeyPath, L"ExpectedHostKey", RRF_RT_ANY, &type, text, &bytes) != ERROR_SUCCESS
        || type != REG_SZ) {
        return L"(no REG_SZ value)";
    }
    return text;
}

void TestHostKeyRoundTrips()
{
    const std::string line
        = "256 SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw Ger\xC3\xA4t im B\xC3\xBCro (ED25519)";
    // The whole line is stored, comment included, and not just the fingerprint taken from it. The
    // umlauts show the conversion between UTF-8 and the registry's UTF-16.
    CHECK_MSG(device_settings::WriteExpectedHostKey(line), "a host-key line is stored");
    CHECK_EQ_MSG(device_settings::ReadExpectedHostKey(), line, "the host-key line reads back unchanged");
    CHECK_EQ_MSG(
        RegistryText(), L"256 SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw Ger\u00E4t im B\u00FCro (ED25519)",
        "it is the REG_SZ value ExpectedHostKey under HKCU\\Software\\Dravik\\Dravik_Quillet, as Unicode text");

    const std::string bare = "SHA256:+bk5nGmA1iCGmg3I6NRiz7B77BhgderAFhGMzbSvkso";
    CHECK_MSG(device_settings::WriteExpectedHostKey(bare), "a bare fingerprint is stored");
    CHECK_EQ_MSG(device_settings::ReadExpectedHostKey(), bare, "a shorter value replaces the longer one entirely");

    // An administrator may set the value with regedit; a value of another type is no host key.
    DWORD number = 256;
    // Replaces the bare fingerprint stored above. If this write failed, that fingerprint would
    // still be read and the next check would fail.
    RegSetKeyValueW(HKEY_CURRENT_USER, kKeyPath, L"ExpectedHostKey", REG_DWORD, &number, sizeof number);
    CHECK_MSG(device_settings::ReadExpectedHostKey().empty(), "a host-key value that is no text reads as none");
}

}  // namespace

// Results are ignored because a missing credential or key is already the wanted state.
void ForgetSettings()
{
    CredDeleteW(kTargetName, CRED_TYPE_GENERIC, 0);
    // Takes all values in the key with it. RegDeleteKeyW refuses a key that has subkeys, so this
    // one must go before its parent.
    RegDeleteKeyW(HKEY_CURRENT_USER, kKeyPath);
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Dravik");  // only when nothing else is left in it
}

// The two empty reads need the cleanup before them. The groups then overwrite each other's values,
// and the last ones leave a malformed blob and a REG_DWORD host key, which the final cleanup
// removes.
void TestSettingsStore()
{
    ForgetSettings();
    CHECK_MSG(device_settings::ReadPassword().empty(), "no password is read before one is stored");
    CHECK_MSG(device_settings::ReadExpectedHostKey().empty(), "no host key is read before one is stored");
    TestPasswordRoundTrips();
    TestStoredCredential();
    TestPasswordStoredAsUtf16();
    TestHostKeyRoundTrips();
    ForgetSettings();
}
