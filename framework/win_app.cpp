/*
 * Carries the application from entry to exit code. Constructing a CWinApp stores its address in
 * the module state, so the object must exist before AfxWinMain looks it up there. AfxWinMain sets
 * the module handles first, then calls InitInstance; on failure it goes straight to ExitInstance,
 * otherwise Run pumps messages and ends with ExitInstance itself.
 */
#include "win_app.h"

#include "module_state.h"

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }

int CWinThread::Run()
{
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; comparing with > 0 ends the loop for
    // both.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCWSTR appName)
{
    if (appName) {
        m_appName = appName;
    } else {
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring name(path);
        // With no separator, npos + 1 wraps to 0 and the whole name is kept. The next line cuts at
        // the last dot only, so tool.v2.exe becomes tool.v2.
        name = name.substr(name.find_last_of(L"\\/") + 1);
        m_appName = name.substr(0, name.find_last_of(L'.')).c_str();
    }
    // This points into m_appName's own buffer, so changing m_appName later means setting it again.
    m_pszAppName = m_appName;
    AfxGetModuleState()->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    if (AfxGetModuleState()->m_pCurrentWinApp == this)
        AfxGetModuleState()->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::SetRegistryKey(LPCWSTR companyName)
{
    m_registryKey = companyName;
    m_pszRegistryKey = m_registryKey;
}

BOOL CWinApp::SupportsRestartManager() const { return (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART) != 0; }
BOOL CWinApp::SupportsApplicationRecovery() const { return (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RECOVERY) != 0; }
BOOL CWinApp::SupportsAutosaveAtRestart() const { return (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART) != 0; }
BOOL CWinApp::SupportsAutosaveAtInterval() const { return (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL) != 0; }
BOOL CWinApp::ReopenPreviousFilesAtRestart() const { return (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES) != 0; }
BOOL CWinApp::RestoreAutosavedFilesAtRestart() const { return (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_RESTORE_AUTOSAVED_FILES) != 0; }

// The tool ships no help file, so there is nothing to open.
void CWinApp::OnHelp() { ::MessageBeep(MB_ICONINFORMATION); }

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentInstanceHandle = instance;
    state->m_hCurrentResourceHandle = instance;

    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
