// Data exchange between a dialog's controls and its members: loading (members to controls) or saving.
#pragma once

#include "wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Attaches the member to its control the first time; later exchanges leave it alone.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Copies the control's text into the string when saving, the string into the control when loading.
void DDX_Text(CDataExchange* dx, int id, CString& value);
