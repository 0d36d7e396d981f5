// Every resource and control identifier, shared by the resource script and the code.
#pragma once

#define IDD_ABOUTBOX                    100
#define IDS_ABOUTBOX                    101
#define IDD_DRAVIK_ORSANY_DIALOG        102
#define IDP_SOCKETS_INIT_FAILED         103
#define IDR_MAINFRAME                   131
#define IDI_APP_LARGE                   134

#define IDC_BUTTON_WRITE_TIMEZONE       1001
#define IDC_EDIT_CURRENT_TIMEZONE       1002
#define IDC_BUTTON_READ_TIMEZONE        1003
#define IDC_IPADDRESS                   1004
#define IDC_BUTTON_CONNECT              1005
#define IDC_STATIC_SET_TIMEZONE         1006
#define IDC_GROUP_SET_TIMEZONE          1008
#define IDC_GROUP_CURRENT_TIMEZONE      1009
#define IDC_STATIC_IP                   1010
#define IDC_GROUP_CONNECTION            1011
#define IDC_LIST_LOG                    1012
#define IDC_GROUP_LOG                   1013
#define IDC_LIST_TIMEZONES              1014

// System-menu command of the About entry; below 0xF000 and with the low four bits clear.
#define IDM_ABOUTBOX                    0x0010
