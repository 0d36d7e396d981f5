// The main dialog with its members and routines opened up for tests; it behaves exactly as the dialog does.
#pragma once

#include "dialog/dravik_orsany_dlg.h"

#include <string>
#include <vector>

class DialogProbe : public CDravik_OrsanyDlg {
public:
    using CDravik_OrsanyDlg::AddLogLine;
    using CDravik_OrsanyDlg::EnableTimeZoneControls;
    using CDravik_OrsanyDlg::OnQueryDragIcon;
    using CDravik_OrsanyDlg::m_btnConnect;
    using CDravik_OrsanyDlg::m_btnReadTimeZone;
    using CDravik_OrsanyDlg::m_btnWriteTimeZone;
    using CDravik_OrsanyDlg::m_connected;
    using CDravik_OrsanyDlg::m_currentZoneEdit;
    using CDravik_OrsanyDlg::m_currentZoneText;
    using CDravik_OrsanyDlg::m_hIcon;
    using CDravik_OrsanyDlg::m_hostText;
    using CDravik_OrsanyDlg::m_ipAddressCtrl;
    using CDravik_OrsanyDlg::m_logList;
    using CDravik_OrsanyDlg::m_port;
    using CDravik_OrsanyDlg::m_ssh;
    using CDravik_OrsanyDlg::m_zoneList;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void Click(int id) { ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    std::wstring Text(int id) const;
    std::wstring ListEntry(HWND list, int index) const;
    std::vector<std::wstring> LogLines() const;
    // The address fields of the IP-address control, as the control itself reports them.
    std::wstring AddressFields() const;
    void SetAddress(const wchar_t* dotted);
};
