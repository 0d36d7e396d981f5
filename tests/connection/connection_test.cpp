// Connecting to the test device and disconnecting again, each scenario against a real OpenSSH server: the
// log lines, the button's caption, which controls are enabled, and what the server saw.
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"
#include "tests/support/test_device.h"
#include "settings/device_settings.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::wstring>;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::wstring Status(const std::wstring& text) { return L"*** " + text + L" ***"; }

const int kTimeZoneControls[] = { IDC_BUTTON_WRITE_TIMEZONE, IDC_BUTTON_READ_TIMEZONE, IDC_STATIC_SET_TIMEZONE,
                                  IDC_GROUP_SET_TIMEZONE, IDC_GROUP_CURRENT_TIMEZONE, IDC_LIST_TIMEZONES };
const int kAlwaysEnabled[] = { IDC_EDIT_CURRENT_TIMEZONE, IDC_IPADDRESS, IDC_BUTTON_CONNECT, IDC_LIST_LOG, IDCANCEL };

// The dialog's visible state agrees with its connected flag.
void CheckState(DialogProbe& dlg, bool connected, int line)
{
    test::Record(dlg.m_connected == (connected ? 1 : 0), __FILE__, line, "m_connected is " + std::to_string(dlg.m_connected));
    test::Record(dlg.Text(IDC_BUTTON_CONNECT) == (connected ? L"Disconnect" : L"Connect"), __FILE__, line,
                 "button reads " + test::Utf8(dlg.Text(IDC_BUTTON_CONNECT)));
    for (int id : kTimeZoneControls)
        test::Record((::IsWindowEnabled(dlg.Item(id)) != FALSE) == connected, __FILE__, line,
                     "time-zone control " + std::to_string(id) + (connected ? " disabled" : " enabled"));
    for (int id : kAlwaysEnabled)
        test::Record(::IsWindowEnabled(dlg.Item(id)) != FALSE, __FILE__, line, "control " + std::to_string(id) + " disabled");
}

// Client connections the main device holds open; -1 when its control script gives no answer.
int OpenConnections()
{
    std::string open;
    test::DeviceCtl("connections", &open);
    return open.empty() ? -1 : std::stoi(open);
}

// A connection's server processes go a little after the close.
bool WaitForNoConnections()
{
    for (int i = 0; i < 100; ++i) {
        if (OpenConnections() == 0)
            return true;
        ::Sleep(20);
    }
    return false;
}

void Connect(DialogProbe& dlg, const std::string& host)
{
    dlg.SetAddress(Wide(host).c_str());
    dlg.Click(IDC_BUTTON_CONNECT);
}

// Runs one scenario in a dialog of its own.
INT_PTR Scenario(const char* name, std::function<void(DialogProbe&)> body)
{
    std::printf("-- %s\n", name);
    DialogProbe dlg;
    return test::RunModalScript(dlg, {
        test::Do([&] { body(dlg); }),
        test::Do([&] { if (dlg.m_hWnd) dlg.Click(IDCANCEL); }),
    });
}

// The "Close" button, handled at once (the close box and Escape reach the same command by a posted message):
// the handler returns with the dialog ended but its window still there to be read.
void CloseNow(DialogProbe& dlg) { dlg.Click(IDCANCEL); }

// How sshd logs the end of a connection: told by the client, or the socket closed without a word.
const char kToldDisconnect[] = "Received disconnect from";
const char kClosedUntold[] = "Connection closed by";

std::string g_keyLine;
std::string g_password;
std::string g_mainHost;

}  // namespace

int main()
{
    if (!test::DeviceAvailable()) {
        std::printf("skipped: run inside tests/device/with-device.sh\n");
        return 77;
    }
    g_keyLine = test::Env("DEVICE_HOSTKEY_ED25519_LINE");
    g_password = test::Env("DEVICE_ROOT_PASSWORD");
    g_mainHost = test::Env("DEVICE_MAIN_HOST");
    const std::string kbdintHost = test::Env("DEVICE_KBDINT_HOST");
    const std::string dropHost = test::Env("DEVICE_DROP_HOST");
    const std::string refuseHost = test::Env("DEVICE_REFUSE_HOST");

    // The user's way: the settings program stores both values, the dialog reads them at each connect.
    CHECK(test::ProvisionSettings(g_keyLine, g_password));

    Scenario("right password, then Disconnect", [&](DialogProbe& dlg) {
        size_t log = test::LogSize("DEVICE_MAIN_LOG");
        Connect(dlg, g_mainHost);
        CHECK(dlg.LogLines() == Lines{ Status(L"CONNECTED TO " + Wide(g_mainHost)) });
        CHECK_EQ(dlg.m_hostText.str(), Wide(g_mainHost));
        CheckState(dlg, true, __LINE__);
        std::string seen = test::LogSince("DEVICE_MAIN_LOG", log);
        CHECK(seen.find("Accepted password for root") != std::string::npos);
        CHECK(seen.find("remote software version PuTTY_Release_0.66") != std::string::npos);

        dlg.Click(IDC_BUTTON_CONNECT);
        CHECK(dlg.LogLines() == (Lines{ Status(L"CONNECTED TO " + Wide(g_mainHost)),
                                        Status(L"DISCONNECTED FROM " + Wide(g_mainHost)) }));
        CheckState(dlg, false, __LINE__);
        CHECK(!dlg.m_ssh.IsConnected());
        CHECK(test::WaitForLog("DEVICE_MAIN_LOG", log, kToldDisconnect));
    });

    Scenario("a read, then Disconnect", [&](DialogProbe& dlg) {
        size_t log = test::LogSize("DEVICE_MAIN_LOG");
        Connect(dlg, g_mainHost);
        dlg.Click(IDC_BUTTON_READ_TIMEZONE);
        dlg.Click(IDC_BUTTON_CONNECT);
        CHECK_EQ(dlg.LogLines().size(), size_t(4));
        CHECK(dlg.LogLines().back() == Status(L"DISCONNECTED FROM " + Wide(g_mainHost)));
        CheckState(dlg, false, __LINE__);
        CHECK(test::WaitForLog("DEVICE_MAIN_LOG", log, kToldDisconnect));
        CHECK_EQ(test::Count(test::LogSince("DEVICE_MAIN_LOG", log), kClosedUntold), size_t(0));
    });

    Scenario("keyboard-interactive only", [&](DialogProbe& dlg) {
        Connect(dlg, kbdintHost);
        CHECK(dlg.LogLines() == Lines{ Status(L"CONNECTED TO " + Wide(kbdintHost)) });
        CheckState(dlg, true, __LINE__);
    });

    Scenario("wrong password, then again", [&](DialogProbe& dlg) {
        CHECK(device_settings::WritePassword(SecretText("not-the-password")));
        size_t log = test::LogSize("DEVICE_MAIN_LOG");
        Connect(dlg, g_mainHost);
        CHECK(dlg.LogLines() == Lines{ Status(L"COULDN'T CONNECT, WRONG USERNAME OR PASSWORD") });
        CheckState(dlg, false, __LINE__);
        // Refused: the component still holds the unauthenticated connection.
        CHECK(dlg.m_ssh.IsConnected());
        CHECK_EQ(OpenConnections(), 1);

        // The next press closes it and opens a new one.
        CHECK(device_settings::WritePassword(SecretText(g_password)));
        dlg.Click(IDC_BUTTON_CONNECT);
        CHECK_EQ(dlg.LogLines().size(), size_t(2));
        CHECK(dlg.LogLines().back() == Status(L"CONNECTED TO " + Wide(g_mainHost)));
        CheckState(dlg, true, __LINE__);
        CHECK_EQ(OpenConnections(), 1);
        std::string seen = test::LogSince("DEVICE_MAIN_LOG", log);
        CHECK_EQ(test::Count(seen, "Failed password for root"), size_t(1));
        CHECK_EQ(test::Count(seen, "Accepted password for root"), size_t(1));
    });

    {
        // Close right after a refused password: no line, no disconnect; the unauthenticated connection
        // closes only when the dialog object goes.
        std::printf("-- Close right after a refused password\n");
        auto dlg = std::make_unique<DialogProbe>();
        CHECK(device_settings::WritePassword(SecretText("not-the-password")));
        Lines before, after;
        bool windowLeft = false;
        INT_PTR result = test::RunModalScript(*dlg, {
            test::Do([&] {
                Connect(*dlg, g_mainHost);
                before = dlg->LogLines();
                CloseNow(*dlg);
                windowLeft = ::IsWindow(dlg->m_hWnd) != FALSE;
                after = dlg->LogLines();
                CheckState(*dlg, false, __LINE__);
            }),
        });
        CHECK(device_settings::WritePassword(SecretText(g_password)));
        CHECK_EQ(result, INT_PTR(IDCANCEL));
        CHECK(windowLeft);
        CHECK(before == Lines{ Status(L"COULDN'T CONNECT, WRONG USERNAME OR PASSWORD") });
        CHECK(after == before);
        CHECK(dlg->m_ssh.IsConnected());
        CHECK_EQ(OpenConnections(), 1);
        dlg.reset();
        CHECK(WaitForNoConnections());
    }

    // Host key not as expected, or nothing expected: no login method is tried, so the password never
    // reaches the server. The ECDSA line asks first for a key type that the one-key device lacks: it
    // presents its ed25519 key, which is not the expected one (not a failed key exchange, which would read
    // as an unreachable device).
    struct HostKeyCase {
        const char* name;
        std::string expected;
        std::string host;
        const char* log;
    };
    const std::vector<HostKeyCase> hostKeyCases{
        { "host-key mismatch", test::Env("DEVICE_HOSTKEY_ECDSA_SHA256"), g_mainHost, "DEVICE_MAIN_LOG" },
        { "no expected host key", std::string(), g_mainHost, "DEVICE_MAIN_LOG" },
        { "expected key type missing on the device", test::Env("DEVICE_HOSTKEY_ECDSA_LINE"),
          test::Env("DEVICE_ONEKEY_HOST"), "DEVICE_ONEKEY_LOG" },
    };
    for (const HostKeyCase& c : hostKeyCases) {
        Scenario(c.name, [&](DialogProbe& dlg) {
            CHECK(device_settings::WriteExpectedHostKey(c.expected));
            size_t log = test::LogSize(c.log);
            Connect(dlg, c.host);
            CHECK(dlg.LogLines() == Lines{ Status(L"COULDN'T CONNECT, UNEXPECTED HOST KEY") });
            CheckState(dlg, false, __LINE__);
            CHECK(!dlg.m_ssh.IsConnected());
            CHECK(test::WaitForLog(c.log, log, kToldDisconnect));
            std::string seen = test::LogSince(c.log, log);
            CHECK(seen.find("Connection from") != std::string::npos);
            CHECK(seen.find("userauth-request") == std::string::npos);
            CHECK(seen.find("password") == std::string::npos);
            CHECK(seen.find("Accepted") == std::string::npos);
        });
    }
    CHECK(device_settings::WriteExpectedHostKey(g_keyLine));

    Scenario("nothing listening, three presses", [&](DialogProbe& dlg) {
        DWORD start = ::GetTickCount();
        for (int i = 0; i < 3; ++i)
            Connect(dlg, refuseHost);
        CHECK(::GetTickCount() - start < 5000);
        CHECK(dlg.LogLines() == (Lines(3, Status(L"COULDN'T CONNECT, DRAVIK NOT REACHABLE"))));
        CHECK_EQ(dlg.m_hostText.str(), Wide(refuseHost));
        CheckState(dlg, false, __LINE__);
    });

    Scenario("packets dropped", [&](DialogProbe& dlg) {
        // The tool keeps the component's 30 s; the test shortens it to stay quick.
        dlg.m_ssh.put_ConnectTimeoutMs(2000);
        DWORD start = ::GetTickCount();
        Connect(dlg, dropHost);
        DWORD took = ::GetTickCount() - start;
        CHECK(took >= 1800 && took < 6000);
        CHECK(dlg.LogLines() == Lines{ Status(L"COULDN'T CONNECT, DRAVIK NOT REACHABLE") });
        CheckState(dlg, false, __LINE__);
    });

    Scenario("server drops the connection, then Disconnect", [&](DialogProbe& dlg) {
        Connect(dlg, g_mainHost);
        CheckState(dlg, true, __LINE__);
        test::DeviceCtl("drop-connections");
        ::Sleep(300);
        CheckState(dlg, true, __LINE__);  // not noticed until the user acts
        dlg.Click(IDC_BUTTON_CONNECT);
        CHECK(dlg.LogLines().back() == Status(L"DISCONNECTED FROM " + Wide(g_mainHost)));
        CheckState(dlg, false, __LINE__);
    });

    Scenario("address edited while connected", [&](DialogProbe& dlg) {
        Connect(dlg, g_mainHost);
        dlg.SetAddress(Wide(refuseHost).c_str());
        dlg.Click(IDC_BUTTON_CONNECT);
        CHECK(dlg.LogLines().back() == Status(L"DISCONNECTED FROM " + Wide(g_mainHost)));
        dlg.Click(IDC_BUTTON_CONNECT);  // the edited address is used next time
        CHECK(dlg.LogLines().back() == Status(L"COULDN'T CONNECT, DRAVIK NOT REACHABLE"));
        CHECK_EQ(dlg.m_hostText.str(), Wide(refuseHost));
    });

    {
        // Close while connected, after a read: the disconnect line, the Connect caption and the disabled
        // controls are there before the dialog ends, and the device is told.
        std::printf("-- Close while connected\n");
        DialogProbe dlg;
        Lines before, after;
        bool windowLeft = false;
        size_t log = test::LogSize("DEVICE_MAIN_LOG");
        INT_PTR result = test::RunModalScript(dlg, {
            test::Do([&] {
                Connect(dlg, g_mainHost);
                dlg.Click(IDC_BUTTON_READ_TIMEZONE);
                before = dlg.LogLines();
                CloseNow(dlg);
                windowLeft = ::IsWindow(dlg.m_hWnd) != FALSE;
                after = dlg.LogLines();
                CheckState(dlg, false, __LINE__);
            }),
        });
        CHECK_EQ(result, INT_PTR(IDCANCEL));
        CHECK(windowLeft);
        CHECK_EQ(before.size(), size_t(3));
        Lines expected = before;
        expected.push_back(Status(L"DISCONNECTED FROM " + Wide(g_mainHost)));
        CHECK(after == expected);
        CHECK(!dlg.m_ssh.IsConnected());
        CHECK(test::WaitForLog("DEVICE_MAIN_LOG", log, kToldDisconnect));
        CHECK_EQ(test::Count(test::LogSince("DEVICE_MAIN_LOG", log), kClosedUntold), size_t(0));
    }

    {
        // Enter while connected, after a read, ends the dialog without the disconnect step; the connection
        // closes only when the dialog object goes, and the device is told then.
        std::printf("-- Enter while connected\n");
        auto dlg = std::make_unique<DialogProbe>();
        size_t log = test::LogSize("DEVICE_MAIN_LOG");
        Lines lines;
        INT_PTR result = test::RunModalScript(*dlg, {
            test::Do([&] {
                Connect(*dlg, g_mainHost);
                dlg->Click(IDC_BUTTON_READ_TIMEZONE);
                test::FocusControl(dlg->m_hWnd, dlg->Item(IDC_LIST_LOG));
                lines = dlg->LogLines();
                test::PostKey(dlg->Item(IDC_LIST_LOG), VK_RETURN);
            }),
        });
        CHECK_EQ(result, INT_PTR(IDOK));
        CHECK_EQ(lines.size(), size_t(3));
        CHECK_EQ(dlg->m_connected, 1);
        CHECK(dlg->m_ssh.IsConnected());
        CHECK_EQ(OpenConnections(), 1);
        CHECK(test::LogSince("DEVICE_MAIN_LOG", log).find("Disconnected from user root") == std::string::npos);
        dlg.reset();
        CHECK(test::WaitForLog("DEVICE_MAIN_LOG", log, kToldDisconnect));
        CHECK_EQ(test::Count(test::LogSince("DEVICE_MAIN_LOG", log), kClosedUntold), size_t(0));
        CHECK(WaitForNoConnections());
    }
    return test::Finish();
}
