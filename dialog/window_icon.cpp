// The main dialog's system command, and its icon while minimised.
#include "about/about_dlg.h"
#include "dialog/dravik_orsany_dlg.h"
#include "dialog/icon_position.h"

void CDravik_OrsanyDlg::OnSysCommand(UINT id, LPARAM)
{
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        // Moving, sizing, closing and the other system commands still need the default processing.
        Default();
    }
}

void CDravik_OrsanyDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialogEx::OnPaint();
        return;
    }
    // Painting through CPaintDC also validates the update region; otherwise WM_PAINT would keep
    // coming back.
    CPaintDC dc(this);
    ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    int cx = ::GetSystemMetrics(SM_CXICON);
    int cy = ::GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    int x = CentredIconOffset(rect.right - rect.left, cx);
    int y = CentredIconOffset(rect.bottom - rect.top, cy);
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CDravik_OrsanyDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
