// Reading and setting the device's time zone: one command per press, logged once it has returned.
#include "dialog/device_commands.h"
#include "dialog/dravik_orsany_dlg.h"

namespace {

const char kCharset[] = "ansi";

} // namespace

void CDravik_OrsanyDlg::OnBnClickedWriteTimeZone()
{
    UpdateData(TRUE);
    int selected = static_cast<int>(::SendMessageW(m_zoneList.m_hWnd, LB_GETCURSEL, 0, 0));
    if (selected == LB_ERR) {
        // Nothing picked yet: there is no name to send. Point the user at the list.
        ::MessageBeep(MB_ICONWARNING);
        m_zoneList.SetFocus();
        return;
    }
    CString zoneName;
    m_zoneList.GetText(selected, zoneName);
    CString command = BuildSetTimeZoneCommand(zoneName);
    CW2A narrowCommand(command, CP_THREAD_ACP);

    const char* answer = m_ssh.QuickCommand(narrowCommand, kCharset);
    AddLogLine(kLogSent, command);
    if (m_ssh.LastMethodSuccess())
        AddLogLine(kLogReceived, CString(answer));
}

void CDravik_OrsanyDlg::OnBnClickedReadTimeZone()
{
    const char* answer = m_ssh.QuickCommand(kReadTimeZoneCommandA, kCharset);
    AddLogLine(kLogSent, kReadTimeZoneCommandW);
    if (m_ssh.LastMethodSuccess()) {
        m_currentZoneEdit.SetWindowTextW(CString(answer));
        AddLogLine(kLogReceived, CString(answer));
    }
}
