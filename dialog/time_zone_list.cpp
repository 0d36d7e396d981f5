// Fills the time-zone list once, while the dialog is set up. The list sorts its entries itself.
#include "dialog/dravik_orsany_dlg.h"
#include "dialog/time_zone_names.h"

void CDravik_OrsanyDlg::FillTimeZoneList()
{
    for (const wchar_t* name : kTimeZoneNames)
        ::SendMessageW(m_zoneList.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}
