// Reading and setting the device's time zone through the dialog, against the test device: what is sent,
// what is logged, what field 1002 shows, and what the device's zone becomes.
#include "tests/commands/large_allocations_fail.h"
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"
#include "tests/support/test_device.h"
#include "settings/device_settings.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::wstring>;

const std::wstring kRead = L"timedatectl | grep \"Time zone\" | cut -c 19-";

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::wstring SetCommand(const std::wstring& name) { return L"sudo timedatectl set-timezone \"" + name + L"\""; }

std::string ReadFile(const std::string& unixPath)
{
    std::ifstream file(test::WindowsPath(unixPath).c_str(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& unixPath, const std::string& content)
{
    std::ofstream file(test::WindowsPath(unixPath).c_str(), std::ios::binary);
    file << content;
}

// Makes the device's timedatectl answer with a script of the test's own; empty text restores it.
void OverrideTimedatectl(const std::string& script)
{
    std::string path = test::Env("DEVICE_STATE_DIR") + "/timedatectl-override";
    if (script.empty())
        ::DeleteFileW(test::WindowsPath(path).c_str());
    else
        WriteFile(path, script);
}

std::string DeviceZone()
{
    std::string zone = ReadFile(test::Env("DEVICE_ZONE_FILE"));
    while (!zone.empty() && (zone.back() == '\n' || zone.back() == '\r'))
        zone.pop_back();
    return zone.empty() ? "Etc/UTC" : zone;
}

void Select(DialogProbe& dlg, const wchar_t* name)
{
    HWND list = dlg.Item(IDC_LIST_TIMEZONES);
    LRESULT at = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

// The lines logged since the given count.
Lines Since(DialogProbe& dlg, size_t count)
{
    Lines all = dlg.LogLines();
    return count < all.size() ? Lines(all.begin() + static_cast<long>(count), all.end()) : Lines();
}

void Scenario(const char* name, std::function<void(DialogProbe&)> body)
{
    std::printf("-- %s\n", name);
    DialogProbe dlg;
    test::RunModalScript(dlg, {
        test::Do([&] {
            dlg.SetAddress(Wide(test::Env("DEVICE_MAIN_HOST")).c_str());
            dlg.Click(IDC_BUTTON_CONNECT);
            test::Record(dlg.m_connected == 1, __FILE__, __LINE__, std::string(name) + ": not connected");
            if (dlg.m_connected)
                body(dlg);
        }),
        test::Do([&] { dlg.Click(IDCANCEL); }),
    });
    OverrideTimedatectl("");
}

}  // namespace

int main()
{
    if (!test::DeviceAvailable()) {
        std::printf("skipped: run inside tests/device/with-device.sh\n");
        return 77;
    }
    CHECK(device_settings::WriteExpectedHostKey(test::Env("DEVICE_HOSTKEY_ED25519_LINE")));
    CHECK(device_settings::WritePassword(SecretText(test::Env("DEVICE_ROOT_PASSWORD"))));
    WriteFile(test::Env("DEVICE_ZONE_FILE"), "Etc/UTC\n");

    Scenario("read, write, read", [](DialogProbe& dlg) {
        size_t start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        CHECK_EQ(kRead.size(), size_t(43));
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + kRead, L"RECV: Etc/UTC (UTC, +0000)\n" }));
        CHECK_EQ(dlg.Text(IDC_EDIT_CURRENT_TIMEZONE), std::wstring(L"Etc/UTC (UTC, +0000)\n"));

        Select(dlg, L"Europe/Berlin");
        start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_WRITE_TIMEZONE);
        CHECK_EQ(SetCommand(L"Europe/Berlin").size(), size_t(45));
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + SetCommand(L"Europe/Berlin"), L"RECV: " }));
        CHECK_EQ(DeviceZone(), std::string("Europe/Berlin"));
        // The field keeps the last read until the user reads again; the write's data exchange took its text.
        CHECK_EQ(dlg.Text(IDC_EDIT_CURRENT_TIMEZONE), std::wstring(L"Etc/UTC (UTC, +0000)\n"));
        CHECK_EQ(dlg.m_currentZoneText.str(), std::wstring(L"Etc/UTC (UTC, +0000)\n"));

        start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        std::wstring berlin = dlg.Text(IDC_EDIT_CURRENT_TIMEZONE);
        CHECK(berlin == L"Europe/Berlin (CET, +0100)\n" || berlin == L"Europe/Berlin (CEST, +0200)\n");
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + kRead, L"RECV: " + berlin }));
        // The selection stays as the user left it.
        CHECK_EQ(dlg.ListEntry(dlg.Item(IDC_LIST_TIMEZONES), dlg.m_zoneList.GetCurSel()), std::wstring(L"Europe/Berlin"));
    });

    Scenario("the shortest and the longest names", [](DialogProbe& dlg) {
        for (const wchar_t* name : { L"GB", L"America/Argentina/ComodRivadavia" }) {
            Select(dlg, name);
            size_t start = dlg.LogLines().size();
            dlg.Click(IDC_BUTTON_WRITE_TIMEZONE);
            Lines lines = Since(dlg, start);
            CHECK_EQ(lines.size(), size_t(2));
            if (!lines.empty())
                CHECK_EQ(lines[0], L"SENT: " + SetCommand(name));
            CHECK_EQ(Wide(DeviceZone()), std::wstring(name));
        }
        CHECK_EQ(SetCommand(L"GB").size(), size_t(34));
        CHECK_EQ(SetCommand(L"America/Argentina/ComodRivadavia").size(), size_t(64));
    });

    Scenario("a name the device does not know", [](DialogProbe& dlg) {
        std::string before = DeviceZone();
        Select(dlg, L"US/Pacific-New");
        size_t start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_WRITE_TIMEZONE);
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + SetCommand(L"US/Pacific-New"),
                                          L"RECV: Failed to set time zone: Invalid time zone 'US/Pacific-New'\n" }));
        CHECK_EQ(DeviceZone(), before);
        CHECK_EQ(dlg.m_connected, 1);
    });

    Scenario("Write with nothing selected", [](DialogProbe& dlg) {
        size_t start = dlg.LogLines().size();
        ::SetFocus(dlg.Item(IDC_BUTTON_WRITE_TIMEZONE));
        dlg.Click(IDC_BUTTON_WRITE_TIMEZONE);
        CHECK(Since(dlg, start).empty());
        CHECK(::GetFocus() == dlg.Item(IDC_LIST_TIMEZONES));
    });

    Scenario("empty, mixed and large answers", [](DialogProbe& dlg) {
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        CHECK(!dlg.Text(IDC_EDIT_CURRENT_TIMEZONE).empty());

        OverrideTimedatectl("exit 0\n");
        size_t start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + kRead, L"RECV: " }));
        CHECK_EQ(dlg.Text(IDC_EDIT_CURRENT_TIMEZONE), std::wstring());

        // Standard output and standard error in the order they arrive. grep holds back what it passes on
        // until it ends (its output is a pipe), so the error line written in between arrives first.
        OverrideTimedatectl("echo '       Time zone: one'; sleep 0.2; echo 'two' >&2; sleep 0.2; echo '       Time zone: three'\n");
        start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + kRead, L"RECV: two\none\nthree\n" }));

        // A megabyte arrives whole. One long line: Wine's single-line edit control needs time that grows
        // with the square of the number of line breaks it is given (15 s for 100 KB of short lines).
        OverrideTimedatectl("printf '       Time zone: '; head -c 1048576 /dev/zero | tr '\\000' x; echo '<end'\n");
        start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        Lines lines = Since(dlg, start);
        CHECK_EQ(lines.size(), size_t(2));
        if (lines.size() == 2) {
            CHECK_EQ(lines[1].size(), size_t(6 + 1048576 + 5));
            CHECK_EQ(lines[1].substr(lines[1].size() - 7), std::wstring(L"xx<end\n"));
            CHECK_EQ(::GetWindowTextLengthW(dlg.Item(IDC_EDIT_CURRENT_TIMEZONE)), 1048576 + 5);
        }
    });

    Scenario("an answer too large to widen", [](DialogProbe& dlg) {
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        std::wstring shown = dlg.Text(IDC_EDIT_CURRENT_TIMEZONE);
        CHECK(!shown.empty());

        // A megabyte arrives whole, but its wide copy finds no room: the handler stops at the widening, and the
        // field and the log keep what they had. The answer's string grows by doubling, so its largest block
        // is at most twice its length, and the wide copy (two bytes a character, with the terminator) is
        // always a few bytes larger than that, however the answer was split on the way.
        OverrideTimedatectl("printf '       Time zone: '; head -c 1048576 /dev/zero | tr '\\000' x; echo\n");
        const size_t answerLength = 1048576 + 1;
        size_t start = dlg.LogLines().size();
        {
            LargeAllocationsFail nearlyFull(2 * answerLength + 1);
            dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        }
        CHECK(dlg.m_ssh.LastMethodSuccess());  // the answer came: what failed was the handler's widening
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + kRead }));
        CHECK_EQ(dlg.Text(IDC_EDIT_CURRENT_TIMEZONE), shown);
        CHECK_EQ(dlg.m_connected, 1);

        OverrideTimedatectl("");
        start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        CHECK(Since(dlg, start) == (Lines{ L"SENT: " + kRead, L"RECV: " + shown }));
        CHECK_EQ(dlg.Text(IDC_EDIT_CURRENT_TIMEZONE), shown);
    });

    Scenario("two reads, then a full log", [](DialogProbe& dlg) {
        size_t start = dlg.LogLines().size();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        Lines lines = Since(dlg, start);
        CHECK_EQ(lines.size(), size_t(4));
        if (lines.size() == 4)
            CHECK(lines[0] == L"SENT: " + kRead && lines[2] == L"SENT: " + kRead && lines[1] == lines[3]);

        while (dlg.LogLines().size() < 50)
            dlg.AddLogLine(-1, L"filler");
        CHECK_EQ(dlg.LogLines().size(), size_t(50));
        Lines before = dlg.LogLines();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);  // success: sent and received line, two old lines go
        Lines after = dlg.LogLines();
        CHECK_EQ(after.size(), size_t(50));
        CHECK(after[0] == before[2]);

        test::DeviceCtl("drop-connections");
        ::Sleep(300);
        before = dlg.LogLines();
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);  // failure: only the sent line, one old line goes
        after = dlg.LogLines();
        CHECK(after[0] == before[1]);
        CHECK(after.back() == L"SENT: " + kRead);
        CHECK_EQ(dlg.Text(IDC_BUTTON_CONNECT), std::wstring(L"Disconnect"));
        CHECK(::IsWindowEnabled(dlg.Item(IDC_BUTTON_READ_TIMEZONE)));
        CHECK(!dlg.Text(IDC_EDIT_CURRENT_TIMEZONE).empty());

        // Every further command fails the same way, a write included.
        Select(dlg, L"Europe/Paris");
        dlg.Click(IDC_BUTTON_WRITE_TIMEZONE);
        CHECK(dlg.LogLines().back() == L"SENT: " + SetCommand(L"Europe/Paris"));
        CHECK(dlg.LogLines()[48] == L"SENT: " + kRead);
    });
    return test::Finish();
}
