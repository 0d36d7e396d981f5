// The dialog as it stands right after it opens: address, connection state, which controls the user can use,
// the time-zone list, the empty log, the system menu's About entry and the window's icon.
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"
#include "dialog/time_zone_names.h"

#include <set>

namespace {

// Checks the state before a connection: the time-zone controls are disabled, while the address,
// Connect, the log and Close are usable. Each control gets its own record carrying its ID, so a
// failure names the control it concerns.
void CheckControls(DialogProbe& dlg)
{
    struct { int id; bool enabled; } expected[] = {
        { IDC_BUTTON_WRITE_TIMEZONE, false }, { IDC_BUTTON_READ_TIMEZONE, false },
        { IDC_STATIC_SET_TIMEZONE, false },   { IDC_GROUP_SET_TIMEZONE, false },
        { IDC_GROUP_CURRENT_TIMEZONE, false }, { IDC_LIST_TIMEZONES, false },
        { IDC_EDIT_CURRENT_TIMEZONE, true },  { IDC_IPADDRESS, true },
        { IDC_BUTTON_CONNECT, true },         { IDC_LIST_LOG, true },
        { IDCANCEL, true },
    };
    for (const auto& c : expected) {
        bool enabled = ::IsWindowEnabled(dlg.Item(c.id)) != FALSE;
        test::Record(enabled == c.enabled, __FILE__, __LINE__,
                     "control " + std::to_string(c.id) + (c.enabled ? " should be enabled" : " should be disabled"));
    }
}

void CheckMembers(DialogProbe& dlg)
{
    // The one default address has to agree in three places: the control's fields, its window text
    // and the member string.
    CHECK_EQ(dlg.AddressFields(), std::wstring(L"192.168.1.100"));
    CHECK_EQ(dlg.Text(IDC_IPADDRESS), std::wstring(L"192.168.1.100"));
    CHECK_EQ(dlg.m_hostText.str(), std::wstring(L"192.168.1.100"));
    CHECK_EQ(dlg.m_port, 22);
    CHECK_EQ(dlg.m_connected, 0);
    CHECK_EQ(dlg.Text(IDC_BUTTON_CONNECT), std::wstring(L"Connect"));
    CHECK_EQ(dlg.Text(IDC_EDIT_CURRENT_TIMEZONE), std::wstring());
    CHECK_EQ(dlg.LogLines().size(), size_t(0));
    CHECK(!dlg.m_ssh.IsConnected());

    // Each control member is bound to its own control of the template.
    struct { CWnd* member; int id; } bound[] = {
        { &dlg.m_ipAddressCtrl, IDC_IPADDRESS }, { &dlg.m_logList, IDC_LIST_LOG },
        { &dlg.m_btnConnect, IDC_BUTTON_CONNECT }, { &dlg.m_currentZoneEdit, IDC_EDIT_CURRENT_TIMEZONE },
        { &dlg.m_btnWriteTimeZone, IDC_BUTTON_WRITE_TIMEZONE }, { &dlg.m_btnReadTimeZone, IDC_BUTTON_READ_TIMEZONE },
        { &dlg.m_zoneList, IDC_LIST_TIMEZONES },
    };
    // The null test comes first because an unbound member and a control that was not found would
    // both be null and compare equal.
    for (const auto& b : bound)
        test::Record(b.member->m_hWnd && b.member->m_hWnd == dlg.Item(b.id), __FILE__, __LINE__,
                     "member of control " + std::to_string(b.id) + " is not bound to it");
}

// Compares the list with the name table in three ways, by count, by content and by order, since no
// one of these is enough alone.
void CheckTimeZoneList(DialogProbe& dlg)
{
    HWND list = dlg.Item(IDC_LIST_TIMEZONES);
    int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    CHECK_EQ(count, kTimeZoneNameCount);
    CHECK_EQ(static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0)), LB_ERR);

    // Sets ignore order and repeats, so this works together with the count above. For a table of
    // a, b, c, a list of a, b, b has the right count but a different set, and a, b, c, c has the
    // same set but the wrong count.
    std::set<std::wstring> table(std::begin(kTimeZoneNames), std::end(kTimeZoneNames));
    std::set<std::wstring> shown;
    bool sorted = true;
    std::wstring previous;
    for (int i = 0; i < count; ++i) {
        std::wstring entry = dlg.ListEntry(list, i);
        shown.insert(entry);
        // Compares by the user's locale without case, since an ordinal comparison would put "B"
        // before "a". Equal neighbours pass, and the first entry has no predecessor to compare
        // with.
        if (i > 0 && ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, previous.c_str(), -1, entry.c_str(), -1) == CSTR_GREATER_THAN)
            sorted = false;
        previous = entry;
    }
    CHECK(shown == table);
    CHECK(sorted);
}

void CheckSystemMenu(DialogProbe& dlg)
{
    // FALSE returns the window's own copy of the menu; TRUE would reset it to the default and lose
    // the added entries.
    HMENU menu = ::GetSystemMenu(dlg.m_hWnd, FALSE);
    int count = ::GetMenuItemCount(menu);
    // The lookups below go by position from the end, so with 9 items the separator is at 7 and the
    // About entry at 8. Fewer than two items would make the first position negative.
    CHECK(count >= 2);
    MENUITEMINFOW separator = {};
    separator.cbSize = sizeof(separator);
    separator.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(count - 2), TRUE, &separator);
    CHECK((separator.fType & MFT_SEPARATOR) != 0);

    wchar_t text[64] = {};
    MENUITEMINFOW about = {};
    about.cbSize = sizeof(about);
    // MIIM_STRING copies the caption into the buffer given by dwTypeData, and cch states its size
    // in characters, terminator included.
    about.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
    about.dwTypeData = text;
    about.cch = 64;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(count - 1), TRUE, &about);
    CHECK_EQ(about.wID, UINT(IDM_ABOUTBOX));
    CHECK_EQ(std::wstring(text), std::wstring(L"&Info about Dravik_Quillet"));
}

void CheckIcon(DialogProbe& dlg)
{
    CHECK(dlg.m_hIcon != nullptr);
    // Both sizes are expected to return the same handle, the one kept in m_hIcon.
    auto big = reinterpret_cast<HICON>(::SendMessageW(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0));
    auto small = reinterpret_cast<HICON>(::SendMessageW(dlg.m_hWnd, WM_GETICON, ICON_SMALL, 0));
    CHECK(big == dlg.m_hIcon);
    CHECK(small == dlg.m_hIcon);
    CHECK(reinterpret_cast<HICON>(::SendMessageW(dlg.m_hWnd, WM_QUERYDRAGICON, 0, 0)) == dlg.m_hIcon);
}

}  // namespace

int main()
{
    {
        // Before the window exists, nothing is set up yet.
        DialogProbe idle;
        // The port is 0 here but 22 in CheckMembers, which shows that the defaults are set while
        // the dialog opens, not in its constructor.
        CHECK(idle.m_hIcon == nullptr);
        CHECK_EQ(idle.m_connected, 0);
        CHECK_EQ(idle.m_port, 0);
        CHECK(idle.m_hostText.IsEmpty());
        CHECK(idle.m_currentZoneText.IsEmpty());
        CHECK(idle.m_ipAddressCtrl.m_hWnd == nullptr);
        CHECK(idle.m_zoneList.m_hWnd == nullptr);
        CHECK(!idle.m_ssh.IsConnected());
    }

    // Declared outside the script because the steps capture it by reference and the checks after
    // the dialog's end still read its members.
    DialogProbe dlg;
    INT_PTR result = test::RunModalScript(dlg, {
        test::Do([&] {
            CHECK(::IsWindowVisible(dlg.m_hWnd));
            CheckMembers(dlg);
            CheckControls(dlg);
            CheckTimeZoneList(dlg);
            CheckSystemMenu(dlg);
            CheckIcon(dlg);
        }),
        test::Do([&] { dlg.Click(IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR(IDCANCEL));
    // The window is gone and no member holds its dead handle.
    CHECK(dlg.m_hWnd == nullptr);
    CHECK(dlg.m_zoneList.m_hWnd == nullptr);
    return test::Finish();
}
