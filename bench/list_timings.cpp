// What Wine's list box alone costs, without any of the tool's code: a plain Win32 list box of the time-zone
// list's style in a visible window, filled with the 590 names as the tool's start-up fills its list, then the
// same fill into a hidden one; and a plain log-style list box, timing one added line before and after the list
// holds more lines than it shows (the point at which the tool's log lines become expensive under Wine).
#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "dialog/time_zone_names.h"
#include "win32/win32_owners.h"

namespace bench {

namespace {

// The tool's two list styles, from its dialog template.
const DWORD kZoneListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_SORT
    | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
const DWORD kLogListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY
    | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL;

WindowPtr MakeWindow(bool visible)
{
    return WindowPtr(::CreateWindowExW(0, L"#32770", L"List box timing", WS_POPUP | WS_CAPTION | WS_SYSMENU
                                           | (visible ? WS_VISIBLE : 0), 100, 100, 420, 420, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr));
}

HWND MakeList(HWND parent, DWORD style, int height)
{
    HWND list = ::CreateWindowExW(0, L"LISTBOX", L"", style, 10, 10, 200, height, parent, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return list;
}

// Lets the window show itself before the timing starts, as the dialog manager does after ShowWindow.
void Pump()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

double TimeZoneFill(bool visible)
{
    WindowPtr window = MakeWindow(visible);
    HWND list = MakeList(window.get(), visible ? kZoneListStyle : kZoneListStyle & ~WS_VISIBLE, 160);
    Pump();
    double start = NowMs();
    for (const wchar_t* name : kTimeZoneNames)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    return NowMs() - start;
}

}  // namespace

int RunListTimings()
{
    Sample("list_fill_visible", TimeZoneFill(true));
    Sample("list_fill_hidden", TimeZoneFill(false));

    WindowPtr window = MakeWindow(true);
    HWND log = MakeList(window.get(), kLogListStyle, 200);
    Pump();
    RECT client = {};
    ::GetClientRect(log, &client);
    const LRESULT itemHeight = ::SendMessageW(log, LB_GETITEMHEIGHT, 0, 0);
    const int shown = itemHeight > 0 ? static_cast<int>(client.bottom / itemHeight) : 0;
    for (int line = 0; line < shown + 20; ++line) {
        double start = NowMs();
        ::SendMessageW(log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"SENT: timedatectl | grep \"Time zone\""));
        ::SendMessageW(log, LB_SETTOPINDEX, static_cast<WPARAM>(line), 0);
        double ms = NowMs() - start;
        if (line < shown - 1)
            Sample("log_line_not_scrolling", ms);
        else if (line > shown)
            Sample("log_line_scrolling", ms);
    }
    return 0;
}

}  // namespace bench
