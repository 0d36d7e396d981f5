/*
 * Shows a string resource in a message box owned by the application's main window, or by none if
 * there is no such window.
 */
#include "message_box.h"

#include "module_state.h"
#include "text.h"
#include "win_app.h"
#include "wnd.h"

int AfxMessageBox(UINT promptId, UINT type, UINT /*helpId: the tool has no help file*/)
{
    CString prompt;
    prompt.LoadStringW(promptId);
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    // For a null caption Windows shows its own default title.
    LPCWSTR caption = app ? app->m_pszAppName : nullptr;
    return ::MessageBoxW(owner, prompt, caption, type);
}
