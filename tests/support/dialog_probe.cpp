/*
 * Reads the dialog through window messages and window text, so a test sees what the controls hold
 * and not what the dialog's members say.
 */
#include "tests/support/dialog_probe.h"

#include <commctrl.h>

#include <cstdio>

std::wstring DialogProbe::Text(int id) const
{
    // Holds up to 4095 characters and the terminator; longer text is cut.
    wchar_t buffer[4096] = {};
    ::GetWindowTextW(Item(id), buffer, 4096);
    return buffer;
}

std::wstring DialogProbe::ListEntry(HWND list, int index) const
{
    LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // The list box answers LB_ERR for an index it does not have.
    if (length == LB_ERR)
        return L"<none>";
    // The length leaves out the terminator, which LB_GETTEXT writes as well: one more character
    // here, dropped again below.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::vector<std::wstring> DialogProbe::LogLines() const
{
    HWND list = Item(IDC_LIST_LOG);
    std::vector<std::wstring> lines;
    int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        lines.push_back(ListEntry(list, i));
    return lines;
}

std::wstring DialogProbe::AddressFields() const
{
    DWORD address = 0;
    ::SendMessageW(Item(IDC_IPADDRESS), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    wchar_t text[32];
    std::swprintf(text, 32, L"%u.%u.%u.%u", FIRST_IPADDRESS(address), SECOND_IPADDRESS(address),
                  THIRD_IPADDRESS(address), FOURTH_IPADDRESS(address));
    return text;
}

void DialogProbe::SetAddress(const wchar_t* dotted) { m_ipAddressCtrl.SetWindowTextW(dotted); }
