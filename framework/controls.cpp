/*
 * Passes text and selections between the wrapper classes and their Windows controls by sending
 * messages.
 */
#include "controls.h"

#include "dotted_quad.h"

#include <commctrl.h>

#include <string>

void CIPAddressCtrl::SetWindowTextW(LPCWSTR text)
{
    CWnd::SetWindowTextW(text);
    DWORD address = 0;
    if (text && ParseDottedQuad(text, &address))
        SendMessageW(IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
}

int CListBox::GetCurSel() const { return static_cast<int>(SendMessageW(LB_GETCURSEL)); }

void CListBox::GetText(int index, CString& text) const
{
    LRESULT length = SendMessageW(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    // A position outside the list, LB_ERR itself included, ends here with an empty string.
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    // LB_GETTEXTLEN does not count the terminator that LB_GETTEXT writes: an entry of 3 characters
    // needs 4.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = SendMessageW(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = CString(buffer.c_str(), copied == LB_ERR ? 0 : static_cast<int>(copied));
}
