// The communication log: the only code that writes to list 1012. It keeps the newest lines and shows the
// newest one.
#include "dialog/dravik_orsany_dlg.h"
#include "dialog/log_line.h"

void CDravik_OrsanyDlg::AddLogLine(int kind, CString text)
{
    CString line = ComposeLogLine(kind, text);
    HWND list = m_logList.m_hWnd;
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
    while (static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)) > kLogCapacity)
        ::SendMessageW(list, LB_DELETESTRING, 0, 0);
    LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
}
