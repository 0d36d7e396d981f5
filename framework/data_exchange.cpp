/*
 * Attaches members to dialog controls and copies text between them in the direction
 * m_bSaveAndValidate gives; a missing text control is skipped.
 */
#include "data_exchange.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (!control.m_hWnd)
        control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        control->GetWindowTextW(value);
    else
        control->SetWindowTextW(value);
}
