// CWnd: a C++ object attached to a window handle. Objects that the program declares are permanent; lookups by
// handle of windows that have none (GetDlgItem, FromHandle) give temporary objects that live until the current
// message has been handled, so callers use them at once and keep no pointer.
#pragma once

#include "cmd_target.h"
#include "text.h"

class CDataExchange;
class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Attaches this object to the dialog's control with the identifier.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    CWnd* GetDlgItem(int id) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL ShowWindow(int cmdShow);
    CWnd* SetFocus();
    BOOL IsIconic() const;
    void GetClientRect(LPRECT rect) const;
    CMenu* GetSystemMenu(BOOL revert) const;
    LRESULT SendMessageW(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void SetWindowTextW(LPCWSTR text);
    void GetWindowTextW(CString& text) const;

    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Leaves the message being handled to the window's default processing once the handler returns.
    LRESULT Default();

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    const AFX_MSGMAP* GetMessageMap() const override;

    // Runs the handler that the message map holds for the message; FALSE when there is none or when the
    // handler asked for the default processing.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Called once the outermost message handled on this thread is done: temporary objects go.
    static void DeleteTempMap();
    // Called when a window has been destroyed: objects attached to handles that are gone let go of them.
    static void DetachDestroyedWindows();

private:
    bool m_defaultRequested = false;
};
