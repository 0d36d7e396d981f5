/*
 * Runs the whole program inside InitInstance: common controls, sockets and the shell manager come
 * up first, then the modal dialog runs until it closes.
 */
#include "app/dravik_orsany_app.h"

#include "dialog/dravik_orsany_dlg.h"
#include "res/resource.h"

#include <memory>
#include <new>

BEGIN_MESSAGE_MAP(CDravik_OrsanyApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CDravik_OrsanyApp::CDravik_OrsanyApp() : CWinApp(nullptr)
{
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

CDravik_OrsanyApp theApp;

BOOL CDravik_OrsanyApp::InitInstance()
{
    INITCOMMONCONTROLSEX initCtrls;
    initCtrls.dwSize = sizeof(initCtrls);
    initCtrls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&initCtrls);

    CWinApp::InitInstance();

    if (!AfxSocketInit()) {
        AfxMessageBox(IDP_SOCKETS_INIT_FAILED);
        return FALSE;
    }

    AfxEnableControlContainer();

    std::unique_ptr<CShellManager> shellManager(new (std::nothrow) CShellManager);

    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));

    SetRegistryKey(L"Vom lokalen Anwendungs-Assistenten generierte Anwendungen");

    CDravik_OrsanyDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // Released only after DoModal has returned, so the shell manager exists for as long as the
    // dialog runs.
    shellManager.reset();

    // FALSE makes MFC exit instead of entering the application's message loop; DoModal has already
    // run its own.
    return FALSE;
}
