// CDialog: a modal dialog built from a dialog template of the program's resources. Its window procedure is the
// system's dialog manager; messages reach the object's message map through the dialog procedure, and whatever
// the map does not handle goes on to the dialog manager's default processing. A handler that throws a
// std::exception ends at that point; its message counts as handled and the dialog goes on.
#pragma once

#include "wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

    // Runs the dialog until it ends: IDOK, IDCANCEL or another EndDialog value, -1 when it cannot be created.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int result);

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    const AFX_MSGMAP* GetMessageMap() const override;
    virtual void OnOK();
    virtual void OnCancel();
    // The dialog's normal painting: the dialog manager's.
    void OnPaint();

    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// The framework's dialog class with visual-manager support; the dialogs here use none of its extras.
class CDialogEx : public CDialog {
public:
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    const AFX_MSGMAP* GetMessageMap() const override;
};
