// The tool's one window: the modal main dialog that connects to the device and reads and sets its time zone.
#pragma once

#include "dialog/log_line.h"
#include "framework/framework.h"
#include "res/resource.h"
#include "ssh/ck_ssh.h"

// Its handlers share one connection, m_ssh, and the flag m_connected, which decides whether a
// press on Connect opens or ends it.
class CDravik_OrsanyDlg : public CDialogEx {
public:
    CDravik_OrsanyDlg();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnBnClickedConnect();
    void OnBnClickedWriteTimeZone();
    void OnBnClickedReadTimeZone();
    void OnBnClickedClose();

    void DisconnectFromDevice();
    void AddLogLine(int kind, CString text);
    void EnableTimeZoneControls(BOOL enable);
    void FillTimeZoneList();

    HICON m_hIcon = nullptr;
    CkSsh m_ssh;
    CIPAddressCtrl m_ipAddressCtrl;
    CButton m_btnConnect;
    CButton m_btnWriteTimeZone;
    CButton m_btnReadTimeZone;
    CListBox m_logList;
    CEdit m_currentZoneEdit;
    // Read from the address control when connecting and kept until the disconnect, whose log line
    // names it.
    CString m_hostText;
    CString m_currentZoneText;
    // Set to 1 only after the host key matched and the login succeeded.
    int m_connected = 0;
    // OnInitDialog sets it to 22 before a press can use it.
    int m_port = 0;
    CListBox m_zoneList;

    DECLARE_MESSAGE_MAP()
};
