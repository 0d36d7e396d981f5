// Wrappers for the standard controls the dialogs hold as members.
#pragma once

#include "wnd.h"

class CButton : public CWnd {};

class CEdit : public CWnd {};

class CIPAddressCtrl : public CWnd {};

class CListBox : public CWnd {
public:
    int GetCurSel() const;
    // The entry's text; an empty string for a position the list does not hold.
    void GetText(int index, CString& text) const;
};
