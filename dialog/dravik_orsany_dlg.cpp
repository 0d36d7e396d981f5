// Construction, data exchange, message map and start state of the main dialog.
#include "dialog/dravik_orsany_dlg.h"

// Only the template identifier is handed on here; the window and its controls do not exist until
// DoModal runs.
CDravik_OrsanyDlg::CDravik_OrsanyDlg() : CDialogEx(IDD_DRAVIK_ORSANY_DIALOG, nullptr) {}

void CDravik_OrsanyDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // The first exchange attaches each member to its control; later ones find the handle set and
    // change nothing.
    DDX_Control(dx, IDC_IPADDRESS, m_ipAddressCtrl);
    DDX_Control(dx, IDC_LIST_LOG, m_logList);
    DDX_Control(dx, IDC_BUTTON_CONNECT, m_btnConnect);
    DDX_Text(dx, IDC_EDIT_CURRENT_TIMEZONE, m_currentZoneText);
    DDX_Control(dx, IDC_EDIT_CURRENT_TIMEZONE, m_currentZoneEdit);
    DDX_Control(dx, IDC_BUTTON_WRITE_TIMEZONE, m_btnWriteTimeZone);
    DDX_Control(dx, IDC_BUTTON_READ_TIMEZONE, m_btnReadTimeZone);
    DDX_Control(dx, IDC_LIST_TIMEZONES, m_zoneList);
}

BEGIN_MESSAGE_MAP(CDravik_OrsanyDlg, CDialogEx)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_BUTTON_CONNECT, OnBnClickedConnect)
    ON_BN_CLICKED(IDC_BUTTON_WRITE_TIMEZONE, OnBnClickedWriteTimeZone)
    ON_BN_CLICKED(IDC_BUTTON_READ_TIMEZONE, OnBnClickedReadTimeZone)
    ON_BN_CLICKED(IDCANCEL, OnBnClickedClose)
END_MESSAGE_MAP()

BOOL CDravik_OrsanyDlg::OnInitDialog()
{
    // The base call runs the first UpdateData(FALSE), which attaches the control members. Every
    // use of them below depends on it.
    CDialogEx::OnInitDialog();

    if (CMenu* sysMenu = GetSystemMenu(FALSE)) {
        CString aboutMenu;
        aboutMenu.LoadStringW(IDS_ABOUTBOX);
        // With no text loaded, the menu gets neither the entry nor a lone separator.
        if (aboutMenu.GetLength() != 0) {
            sysMenu->AppendMenuW(MF_SEPARATOR);
            sysMenu->AppendMenuW(MF_STRING, IDM_ABOUTBOX, aboutMenu);
        }
    }

    m_hIcon = ::LoadIconW(AfxGetModuleState()->m_hCurrentInstanceHandle, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    ShowWindow(SW_SHOWNORMAL);

    m_connected = 0;
    m_hostText = L"192.168.1.100";
    // This is CIPAddressCtrl's own version, so the preset also goes in as the number 0xC0A80164.
    // OnBnClickedConnect reads the control again, so the user can replace it.
    m_ipAddressCtrl.SetWindowTextW(m_hostText);
    m_port = 22;

    FillTimeZoneList();
    // Matches m_connected = 0: reading and writing need an open connection.
    EnableTimeZoneControls(FALSE);
    // Loads the still empty m_currentZoneText into its edit control.
    UpdateData(FALSE);
    // TRUE leaves it to the dialog manager to set the first keyboard focus.
    return TRUE;
}

// The six controls that act on the device, switched together: enabled exactly while connected.
void CDravik_OrsanyDlg::EnableTimeZoneControls(BOOL enable)
{
    BOOL state = enable ? TRUE : FALSE;
    m_btnWriteTimeZone.EnableWindow(state);
    m_btnReadTimeZone.EnableWindow(state);
    // The label and the two group boxes have no member variable, so they are looked up by
    // identifier.
    GetDlgItem(IDC_STATIC_SET_TIMEZONE)->EnableWindow(state);
    GetDlgItem(IDC_GROUP_SET_TIMEZONE)->EnableWindow(state);
    GetDlgItem(IDC_GROUP_CURRENT_TIMEZONE)->EnableWindow(state);
    m_zoneList.EnableWindow(state);
}
