// Wrappers for the standard controls the dialogs hold as members.
#pragma once

#include "wnd.h"

class CButton : public CWnd {};

class CEdit : public CWnd {};

class CIPAddressCtrl : public CWnd {
public:
    // Hides the window's own: some implementations of the control take the address only through IPM_SETADDRESS
    // and ignore WM_SETTEXT, so dotted IPv4 text goes both ways. Other text goes by WM_SETTEXT alone.
    void SetWindowTextW(LPCWSTR text);
};

class CListBox : public CWnd {
public:
    int GetCurSel() const;
    // The entry's text; an empty string for a position the list does not hold.
    void GetText(int index, CString& text) const;
};
