// The tool itself, Dravik_Orsany.exe, driven from outside through one whole session (Connect, Read, Write,
// Close) the way the window manager delivers a user's presses, so that its peak working set covers the SSH
// work too, not only its start-up. The settings must already be stored. The address goes in before the
// first press and is read back: the dialog's preset address is never one to connect to.
#include "bench/benchmarks.h"
#include "bench/child_program.h"
#include "bench/measure.h"
#include "res/resource.h"
#include "tests/support/test_device.h"

namespace bench {

namespace {

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

HWND WaitForDialog(const ChildProgram& tool)
{
    for (DWORD began = ::GetTickCount(); ::GetTickCount() - began < 30000; ::Sleep(10)) {
        if (HWND dialog = tool.FindDialog())
            return dialog;
    }
    return nullptr;
}

}  // namespace

int RunToolSession(const Programs& programs)
{
    const std::wstring host = Wide(test::Env("DEVICE_MAIN_HOST"));
    if (host.empty()) {
        Error("run inside tests/device/with-device.sh");
        return 1;
    }
    ChildProgram tool(L"\"" + programs.tool + L"\"");
    HWND dialog = tool.Started() ? WaitForDialog(tool) : nullptr;
    if (!dialog) {
        Error("the tool showed no dialog");
        return 1;
    }
    HWND address = ::GetDlgItem(dialog, IDC_IPADDRESS);
    if (!Send(address, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(host.c_str())) || TextOf(address) != host) {
        Error("the device's address did not go into the tool's dialog");
        return 1;
    }
    if (!Press(dialog, IDC_BUTTON_CONNECT) || TextOf(::GetDlgItem(dialog, IDC_BUTTON_CONNECT)) != L"Disconnect") {
        Error("the tool did not connect");
        return 1;
    }
    Value("peak_kib_tool_connected", tool.PeakWorkingSetKiB());
    HWND zones = ::GetDlgItem(dialog, IDC_LIST_TIMEZONES);
    if (!Press(dialog, IDC_BUTTON_READ_TIMEZONE) || TextOf(::GetDlgItem(dialog, IDC_EDIT_CURRENT_TIMEZONE)).empty()
        || !Send(zones, LB_SETCURSEL, 0, 0) || !Press(dialog, IDC_BUTTON_WRITE_TIMEZONE)) {
        Error("Read or Write did not work in the tool");
        return 1;
    }
    Value("peak_kib_tool_session", tool.PeakWorkingSetKiB());
    if (!tool.Close(dialog, 10000)) {
        Error("the tool did not end on Close");
        return 1;
    }
    return 0;
}

}  // namespace bench
