// The communication log: how a line is composed from its kind, the cap of 50 lines, the newest line in view,
// the user's selection left alone, and the list messages one addition sends, in their order.
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"
#include "dialog/log_line.h"

#include <string>
#include <vector>

namespace {

void CheckComposition()
{
    struct { int kind; const wchar_t* text; const wchar_t* line; } cases[] = {
        { 0, L"timedatectl", L"SENT: timedatectl" },
        { 1, L"Europe/Berlin (CET, +0100)\n", L"RECV: Europe/Berlin (CET, +0100)\n" },
        { 100, L"CONNECTED TO 192.168.1.100", L"*** CONNECTED TO 192.168.1.100 ***" },
        { 0, L"", L"SENT: " },
        { 1, L"", L"RECV: " },
        { 100, L"", L"***  ***" },
        { 2, L"plain", L"plain" },
        { 99, L"plain", L"plain" },
        { 101, L"plain", L"plain" },
        { -1, L"  as is  ", L"  as is  " },
    };
    for (const auto& c : cases) {
        std::wstring line = ComposeLogLine(c.kind, c.text).str();
        CHECK_MSG(line == c.line, "kind " + std::to_string(c.kind) + " gave " + test::Printable(line));
    }
}

// Records the log messages that reach the list's window procedure.
WNDPROC g_listProc = nullptr;
std::vector<UINT> g_messages;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == LB_ADDSTRING || message == LB_GETCOUNT || message == LB_DELETESTRING || message == LB_SETTOPINDEX)
        g_messages.push_back(message);
    return ::CallWindowProcW(g_listProc, hWnd, message, wParam, lParam);
}

bool NewestInView(HWND list)
{
    int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    RECT item, client;
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&item));
    ::GetClientRect(list, &client);
    return item.top >= client.top && item.bottom <= client.bottom;
}

void CheckLog(DialogProbe& dlg)
{
    HWND list = dlg.Item(IDC_LIST_LOG);
    auto line = [](int n) { return std::wstring(L"line ") + std::to_wstring(n); };

    // One entry per call, whatever the text holds.
    dlg.AddLogLine(-1, L"first\r\nsecond");
    std::vector<std::wstring> single = dlg.LogLines();
    CHECK_EQ(single.size(), size_t(1));
    CHECK_EQ(single.empty() ? std::wstring() : single[0], std::wstring(L"first\r\nsecond"));
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);

    bool viewStayed = true;
    bool newestShown = true;
    for (int n = 1; n <= 50; ++n) {
        dlg.AddLogLine(-1, line(n).c_str());
        if (n <= 3 && ::SendMessageW(list, LB_GETTOPINDEX, 0, 0) != 0)
            viewStayed = false;
        newestShown = newestShown && NewestInView(list);
    }
    CHECK(viewStayed);
    CHECK(newestShown);
    std::vector<std::wstring> lines = dlg.LogLines();
    CHECK_EQ(lines.size(), size_t(50));
    CHECK_EQ(lines.front(), line(1));
    CHECK_EQ(lines.back(), line(50));

    // The user scrolls back and selects a line; the next addition brings the newest line into view and
    // leaves the selection where it was (one place up, as the oldest line goes).
    ::SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    ::SendMessageW(list, LB_SETSEL, TRUE, 10);
    dlg.AddLogLine(-1, line(51).c_str());
    CHECK(NewestInView(list));
    lines = dlg.LogLines();
    CHECK_EQ(lines.size(), size_t(50));
    CHECK_EQ(lines.front(), line(2));
    CHECK_EQ(lines.back(), line(51));
    CHECK_EQ(static_cast<int>(::SendMessageW(list, LB_GETSELCOUNT, 0, 0)), 1);
    CHECK_EQ(static_cast<int>(::SendMessageW(list, LB_GETSEL, 9, 0)), 1);

    for (int n = 52; n <= 60; ++n)
        dlg.AddLogLine(-1, line(n).c_str());
    lines = dlg.LogLines();
    CHECK_EQ(lines.size(), size_t(50));
    CHECK_EQ(lines.front(), line(11));

    // The messages of one addition to a full log, and to a log with room.
    g_listProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    g_messages.clear();
    dlg.AddLogLine(kLogStatus, L"full");
    std::vector<UINT> full = g_messages;
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    g_messages.clear();
    dlg.AddLogLine(kLogStatus, L"room");
    std::vector<UINT> room = g_messages;
    ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));

    CHECK(full == (std::vector<UINT>{ LB_ADDSTRING, LB_GETCOUNT, LB_DELETESTRING, LB_GETCOUNT, LB_GETCOUNT, LB_SETTOPINDEX }));
    CHECK(room == (std::vector<UINT>{ LB_ADDSTRING, LB_GETCOUNT, LB_GETCOUNT, LB_SETTOPINDEX }));
    CHECK(dlg.LogLines() == std::vector<std::wstring>{ L"*** room ***" });
}

}  // namespace

int main()
{
    CheckComposition();

    DialogProbe dlg;
    test::RunModalScript(dlg, {
        test::Do([&] { CheckLog(dlg); }),
        test::Do([&] { dlg.Click(IDCANCEL); }),
    });
    return test::Finish();
}
