// The password must not be readable in the clear where a curious user or a registry backup would find it. The
// registry is exported the way such a user would do it, and searched for the password in every form the
// export can show it: as text, and as the hex bytes of a binary value in UTF-8 or UTF-16. Control values in
// those same forms show that the search finds what it looks for.
#include "tests/settings/settings_tests.h"

#include <windows.h>

#include <cwchar>
#include <fstream>
#include <iterator>

#include "settings/device_settings.h"
#include "settings/utf8.h"
#include "tests/support/check.h"
#include "tests/support/child_process.h"

namespace {

const wchar_t kKeyPath[] = L"Software\\Dravik\\Dravik_Quillet";

std::wstring Wide(const std::string& utf8) { return device_settings::WideFromUtf8(utf8); }

std::wstring HexBytes(const void* data, size_t size)
{
    std::wstring hex;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        wchar_t pair[4];
        std::swprintf(pair, 4, L"%02x", bytes[i]);
        if (i > 0)
            hex += L',';
        hex += pair;
    }
    return hex;
}

// The export of `reg export`: UTF-16 with a byte-order mark, long hex values folded with "\" at the line end.
std::wstring ExportedRegistry(const wchar_t* root)
{
    wchar_t directory[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    std::wstring path = std::wstring(directory) + L"settings-test-export.reg";
    test::ProcessResult exporter
        = test::RunProcess(L"reg.exe export " + std::wstring(root) + L" \"" + path + L"\" /y", "");
    if (!exporter.started || exporter.exitCode != 0)
        return std::wstring();

    std::ifstream file(path.c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    DeleteFileW(path.c_str());
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return std::wstring();

    std::wstring text((bytes.size() - 2) / sizeof(wchar_t), L'\0');
    bytes.copy(reinterpret_cast<char*>(&text[0]), text.size() * sizeof(wchar_t), 2);
    std::wstring unfolded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, L"\\\r\n") == 0) {
            for (i += 3; i < text.size() && text[i] == L' '; ++i) {
            }
            --i;
        } else {
            unfolded += text[i];
        }
    }
    return unfolded;
}

struct Forms {
    std::wstring text, utf8Hex, utf16Hex;
};

Forms FormsOf(const std::string& utf8)
{
    std::wstring wide = Wide(utf8);
    return {wide, HexBytes(utf8.data(), utf8.size()), HexBytes(wide.data(), wide.size() * sizeof(wchar_t))};
}

void SetControlValues(const std::string& control)
{
    std::wstring wide = Wide(control);
    RegSetKeyValueW(HKEY_CURRENT_USER, kKeyPath, L"TestControlText", REG_SZ, wide.c_str(),
                    static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    RegSetKeyValueW(HKEY_CURRENT_USER, kKeyPath, L"TestControlUtf8", REG_BINARY, control.data(),
                    static_cast<DWORD>(control.size()));
    RegSetKeyValueW(HKEY_CURRENT_USER, kKeyPath, L"TestControlUtf16", REG_BINARY, wide.data(),
                    static_cast<DWORD>(wide.size() * sizeof(wchar_t)));
}

}  // namespace

void TestPasswordNotInRegistry()
{
    ForgetSettings();
    const std::string password = "Plain-Marker-Kx9-\xC3\x9Cn\xC3\xAF";
    const std::string control = "Control-Marker-Qz7-\xC3\x96s\xC3\xA4";
    CHECK_MSG(device_settings::WritePassword(SecretText(password)), "the password to look for is stored");
    CHECK_MSG(device_settings::WriteExpectedHostKey("SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw"),
              "a host key is stored beside it");
    SetControlValues(control);

    std::wstring user = ExportedRegistry(L"HKCU");
    CHECK_MSG(!user.empty(), "reg export HKCU gives an export");
    Forms found = FormsOf(control);
    CHECK_MSG(user.find(found.text) != std::wstring::npos, "control: text of a REG_SZ value is found in the export");
    CHECK_MSG(user.find(found.utf8Hex) != std::wstring::npos, "control: UTF-8 bytes of a binary value are found");
    CHECK_MSG(user.find(found.utf16Hex) != std::wstring::npos, "control: UTF-16 bytes of a binary value are found");

    Forms secret = FormsOf(password);
    for (const wchar_t* root : {L"HKCU", L"HKLM"}) {
        std::wstring exported = root == std::wstring(L"HKCU") ? user : ExportedRegistry(root);
        std::string name = device_settings::Utf8FromWide(root, 4);
        CHECK_MSG(!exported.empty(), "the export of " + name + " was read");
        CHECK_MSG(exported.find(secret.text) == std::wstring::npos, "no text in " + name + " holds the password");
        CHECK_MSG(exported.find(secret.utf8Hex) == std::wstring::npos,
                  "no binary value in " + name + " holds the password's UTF-8 bytes");
        CHECK_MSG(exported.find(secret.utf16Hex) == std::wstring::npos,
                  "no binary value in " + name + " holds the password's UTF-16 bytes");
    }
    CHECK_MSG(device_settings::ReadPassword().c_str() == password, "the password is still there to be read");
    ForgetSettings();
}
