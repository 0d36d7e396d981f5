// The tool's whole start-up and teardown through the framework's entry routine: the application object's
// settings, the steps InitInstance takes before the dialog, the dialog as the main window, and the end.
#include "tests/support/check.h"
#include "tests/support/modal_script.h"
#include "app/dravik_orsany_app.h"
#include "win32/win32_owners.h"

#include <string>

namespace {

bool g_dialogSeen = false;
bool g_mainWindowWasDialog = false;
bool g_stepsDoneBeforeDialog = false;

void CALLBACK WhileDialogRuns(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = test::FindThreadWindow(L"Dravik Quillet");
    if (!dialog || g_dialogSeen)
        return;
    g_dialogSeen = true;
    g_mainWindowWasDialog = theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd == dialog;
    g_stepsDoneBeforeDialog = AfxControlContainerEnabled() &&
                              CMFCVisualManager::GetDefaultManager() == RUNTIME_CLASS(CMFCVisualManagerWindows) &&
                              theApp.m_pszRegistryKey &&
                              std::wstring(theApp.m_pszRegistryKey) == L"Vom lokalen Anwendungs-Assistenten generierte Anwendungen";
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

int main()
{
    // The application object is constructed before main, with restart support alone.
    CHECK(AfxGetApp() == &theApp);
    CHECK_EQ(theApp.m_dwRestartManagerSupportFlags, DWORD(AFX_RESTART_MANAGER_SUPPORT_RESTART));
    CHECK(theApp.SupportsRestartManager());
    CHECK(!theApp.SupportsApplicationRecovery());
    CHECK(!theApp.SupportsAutosaveAtRestart());
    CHECK(!theApp.SupportsAutosaveAtInterval());
    CHECK(!theApp.ReopenPreviousFilesAtRestart());
    CHECK(!theApp.RestoreAutosavedFilesAtRestart());

    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &WhileDialogRuns);
    int exitCode = AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_SHOWNORMAL);
    ::KillTimer(nullptr, timer);

    CHECK(g_dialogSeen);
    CHECK(g_mainWindowWasDialog);
    CHECK(g_stepsDoneBeforeDialog);
    CHECK_EQ(exitCode, 0);
    // No window is left, and the main-window pointer does not outlive the dialog object.
    CHECK(test::FindThreadWindow(L"Dravik Quillet") == nullptr);
    CHECK(theApp.m_pMainWnd == nullptr);

    // Nothing was written under the framework's registry key.
    RegKeyPtr key;
    LONG opened = ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vom lokalen Anwendungs-Assistenten generierte Anwendungen",
                                  0, KEY_READ, OutParam(key));
    CHECK(opened != ERROR_SUCCESS);
    return test::Finish();
}
