#include "dialog.h"

#include "module_state.h"
#include "win_app.h"

#include <commctrl.h>

#include <exception>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

const AFX_MSGMAP* CDialogEx::GetThisMessageMap() { return CDialog::GetThisMessageMap(); }
const AFX_MSGMAP* CDialogEx::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// Messages whose result a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM:
    case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON: case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

// What the dialog procedure returns for a message that was handled with the result.
INT_PTR HandledResult(HWND hWnd, UINT message, LRESULT result)
{
    if (ReturnsResultDirectly(message))
        return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

int g_dispatchDepth = 0;

} // namespace

INT_PTR CDialog::DoModal()
{
    // The IP-address control's class is outside the set that programs register at start-up; dialog templates
    // may hold one, so make sure it exists before any dialog is created.
    static const bool internetClassesRegistered = [] {
        INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_INTERNET_CLASSES };
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)internetClassesRegistered;

    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner) {
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd && app->m_pMainWnd != this && ::IsWindow(app->m_pMainWnd->m_hWnd))
            owner = app->m_pMainWnd->m_hWnd;
    }
    INT_PTR result = ::DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDHelp), owner, &CDialog::DialogProc,
                                       reinterpret_cast<LPARAM>(this));

    // The window and its controls are gone: no member keeps a dead handle.
    Detach();
    DetachDestroyedWindows();
    DeleteTempMap();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnPaint() { Default(); }

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialog* dialog = nullptr;
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->Attach(hWnd);
        ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
    } else {
        dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
    }
    if (!dialog)
        return FALSE;

    // Temporary objects live until the outermost message has been handled, however its handler ended.
    struct DispatchScope {
        DispatchScope() { ++g_dispatchDepth; }
        ~DispatchScope()
        {
            if (--g_dispatchDepth == 0)
                DeleteTempMap();
        }
    } dispatch;

    // No exception may unwind through the system's frames above this one. A handler that throws (memory
    // running out in a string or a conversion) has stopped at that step: the message counts as handled, with
    // a beep for the command that did not complete, and the dialog goes on.
    try {
        return dialog->HandleMessage(message, wParam, lParam);
    } catch (const std::exception&) {
        ::MessageBeep(MB_ICONHAND);
        // An update region left invalid would bring the same WM_PAINT back at once, for ever.
        if (message == WM_PAINT)
            ::ValidateRect(hWnd, nullptr);
        return HandledResult(hWnd, message, 0);
    }
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();

    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        // A command the dialog does not handle gets one more chance at the application object.
        CWinApp* app = AfxGetApp();
        if (message != WM_COMMAND || !app || !app->OnCmdMsg(LOWORD(wParam), HIWORD(wParam)))
            return FALSE;
    }
    return HandledResult(m_hWnd, message, result);
}
