// The settings tests write the tool's real settings of the current user, so they run only under Wine, in a
// prefix made for testing, and never overwrite what a real Windows user has provisioned.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/check.h"
#include "tests/settings/settings_tests.h"

namespace {

bool UnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// CTest hands over the build tree's Unix path; Windows needs it as a drive path.
std::wstring WindowsPath(const wchar_t* path)
{
    using DosFileName = wchar_t*(CDECL*)(const char*);
    auto toDos = reinterpret_cast<DosFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (path[0] != L'/' || !toDos)
        return path;
    char unixPath[MAX_PATH * 3] = {};
    WideCharToMultiByte(CP_UTF8, 0, path, -1, unixPath, sizeof unixPath, nullptr, nullptr);
    wchar_t* dos = toDos(unixPath);
    if (!dos)
        return path;
    std::wstring result = dos;
    HeapFree(GetProcessHeap(), 0, dos);
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::printf("usage: settings_test <path of Dravik_Settings.exe>\n");
        CHECK_MSG(false, "the path of Dravik_Settings.exe is given");
        return test::Finish();
    }
    TestExpectedHostKeyParse();
    if (!UnderWine()) {
        CHECK_MSG(false, "running under Wine: the store tests would overwrite this user's real settings");
        return test::Finish();
    }
    TestSettingsStore();
    TestPasswordNotInRegistry();
    TestDravikSettingsProgram(WindowsPath(argv[1]));
    return test::Finish();
}
