// Connect, Read and Write timed on the real main dialog in this process, each from the BN_CLICKED that a
// press of its button sends to the moment the dialog adds the log line that ends it: "CONNECTED TO" for
// Connect, the answer's "RECV:" line for Read and Write. Their "SENT:" line, which the dialog adds as soon as
// the command has returned, is timed too: what lies between the two is the dialog's own work.
//
// Read and Write are timed twice, because a log line costs very different amounts under Wine depending on
// whether the log list already scrolls: once in a log still shorter than the list's height (fresh dialogs,
// a few presses each), and once in a full log (kLogCapacity lines, after all the Connect rounds).
//
// A subclass of the log list notes the time of every line as the dialog adds it. Each dialog runs modally and
// each press is one step of a modal script, so the dialog repaints between presses as it would for a user.
#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "dialog/log_line.h"
#include "tests/support/check.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"
#include "tests/support/test_device.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

namespace {

struct LogWatch {
    HWND list = nullptr;
    WNDPROC previous = nullptr;
    std::vector<std::pair<double, std::wstring>> lines;  // when each line was added, and its text
};

LogWatch g_watch;

LRESULT CALLBACK WatchLog(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == LB_ADDSTRING)
        g_watch.lines.emplace_back(NowMs(), reinterpret_cast<const wchar_t*>(lParam));
    return ::CallWindowProcW(g_watch.previous, window, message, wParam, lParam);
}

void StartWatching(HWND list)
{
    g_watch.list = list;
    g_watch.previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchLog)));
}

void StopWatching()
{
    if (g_watch.list)
        ::SetWindowLongPtrW(g_watch.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_watch.previous));
    g_watch = LogWatch{};
}

struct PressTimes {
    double firstLine = -1;  // until the first line the press added
    double endLine = -1;    // until the first added line that starts with the end text
};

// Presses the button; the times from the press to its log lines, negative for a line that did not come.
PressTimes TimePress(DialogProbe& dlg, int button, const std::wstring& endStart)
{
    g_watch.lines.clear();
    double start = NowMs();
    dlg.Click(button);
    PressTimes times;
    for (const auto& [at, text] : g_watch.lines) {
        if (times.firstLine < 0)
            times.firstLine = at - start;
        if (times.endLine < 0 && text.compare(0, endStart.size(), endStart) == 0)
            times.endLine = at - start;
    }
    return times;
}

// How many lines the log list shows at once.
int VisibleLogLines(DialogProbe& dlg)
{
    RECT client = {};
    ::GetClientRect(dlg.m_logList.m_hWnd, &client);
    LRESULT height = ::SendMessageW(dlg.m_logList.m_hWnd, LB_GETITEMHEIGHT, 0, 0);
    return height > 0 ? static_cast<int>(client.bottom / height) : 0;
}

int LogLineCount(DialogProbe& dlg) { return static_cast<int>(::SendMessageW(dlg.m_logList.m_hWnd, LB_GETCOUNT, 0, 0)); }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

const wchar_t* const kZones[] = { L"Europe/Berlin", L"Etc/UTC" };

// The steps of one dialog's script; every step after a failed one does nothing, so one failure gives one
// message.
class Script {
public:
    explicit Script(DialogProbe& dlg) : m_dlg(dlg) {}

    bool Failed() const { return m_failed; }

    // How many lines the dialog's log list showed at once.
    int VisibleLines() const { return m_visibleLines; }

    void Begin(const std::wstring& host)
    {
        m_host = host;
        Add([this] {
            StartWatching(m_dlg.Item(IDC_LIST_LOG));
            m_dlg.SetAddress(m_host.c_str());
            m_visibleLines = VisibleLogLines(m_dlg);
        });
    }

    void Connect(const char* sample)
    {
        Add([this, sample] {
            double ms = TimePress(m_dlg, IDC_BUTTON_CONNECT, L"*** CONNECTED TO " + m_host + L" ***").endLine;
            if (ms < 0 || !m_dlg.m_connected)
                Fail("Connect did not log \"CONNECTED TO\"");
            else if (sample)
                Sample(sample, ms);
        });
    }

    void Disconnect()
    {
        Add([this] {
            m_dlg.Click(IDC_BUTTON_CONNECT);
            if (m_dlg.m_connected || m_dlg.LogLines().back() != L"*** DISCONNECTED FROM " + m_host + L" ***")
                Fail("the second press did not disconnect");
        });
    }

    // A Read; its samples are NAME and NAME_sent_line. With shortLog, the log must still be shorter than the
    // list's height once the press has added its lines.
    void Read(const std::string& name, bool shortLog)
    {
        Add([this, name, shortLog] {
            if (!CheckRoom(shortLog))
                return;
            PressTimes times = TimePress(m_dlg, IDC_BUTTON_READ_TIMEZONE, L"RECV: ");
            if (times.endLine < 0 || m_dlg.Text(IDC_EDIT_CURRENT_TIMEZONE).empty())
                return Fail("Read did not log an answer");
            Sample(name.c_str(), times.endLine);
            Sample((name + "_sent_line").c_str(), times.firstLine);
        });
    }

    // A Write of one of two zones in turn, the same two that the references set.
    void Write(const std::string& name, bool shortLog)
    {
        Add([this, name, shortLog] {
            if (!CheckRoom(shortLog))
                return;
            HWND zones = m_dlg.m_zoneList.m_hWnd;
            LRESULT index = ::SendMessageW(zones, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(kZones[m_writes++ % 2]));
            ::SendMessageW(zones, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
            PressTimes times = TimePress(m_dlg, IDC_BUTTON_WRITE_TIMEZONE, L"RECV: ");
            if (index == LB_ERR || times.endLine < 0)
                return Fail("Write did not log an answer");
            Sample(name.c_str(), times.endLine);
            Sample((name + "_sent_line").c_str(), times.firstLine);
        });
    }

    // Runs the dialog through the steps and closes it.
    void Run()
    {
        Add([this] {
            if (m_dlg.m_connected)
                m_dlg.Click(IDC_BUTTON_CONNECT);
        });
        m_steps.push_back(test::Do([this] {
            StopWatching();
            m_dlg.Click(IDCANCEL);
        }));
        test::RunModalScript(m_dlg, std::move(m_steps), 60000);
        if (test::TheReport().failed != 0)
            Fail("the dialog's script did not run to its end");
    }

private:
    void Add(std::function<void()> action)
    {
        m_steps.push_back(test::Do([this, action] {
            if (!m_failed)
                action();
        }));
    }

    bool CheckRoom(bool shortLog)
    {
        const int lines = LogLineCount(m_dlg);
        if (shortLog && lines + 2 > m_visibleLines)
            Fail("the log is too long for a short-log press");
        else if (!shortLog && lines != kLogCapacity)
            Fail("the log is not full for a full-log press");
        return !m_failed;
    }

    void Fail(const std::string& what)
    {
        Error(what);
        m_failed = true;
    }

    DialogProbe& m_dlg;
    std::wstring m_host;
    std::vector<test::Step> m_steps;
    bool m_failed = false;
    int m_writes = 0;
    int m_visibleLines = 0;
};

// One dialog: Connect rounds, then Read and Write rounds in the log that they have filled. The number of
// lines the log list shows, or a negative number on failure.
int TimeConnectsAndFullLog(const std::wstring& host, int rounds)
{
    DialogProbe dlg;
    Script script(dlg);
    script.Begin(host);
    // The first connect of the process loads and seeds what later ones reuse: not reported.
    script.Connect(nullptr);
    script.Disconnect();
    for (int round = 0; round < rounds; ++round) {
        script.Connect("connect");
        script.Disconnect();
    }
    // Each round logged two lines; more untimed rounds until the last connect line fills the log.
    for (int lines = 2 * (rounds + 1); lines + 1 < kLogCapacity; lines += 2) {
        script.Connect(nullptr);
        script.Disconnect();
    }
    script.Connect(nullptr);
    for (int round = 0; round < rounds; ++round)
        script.Read("read_full_log", false);
    for (int round = 0; round < rounds; ++round)
        script.Write("write_full_log", false);
    script.Run();
    return script.Failed() ? -1 : script.VisibleLines();
}

// Fresh dialogs with as many Read and Write pairs each as fit into the log without scrolling it.
bool TimeShortLog(const std::wstring& host, int rounds, int visibleLines)
{
    // The connect line, then two lines per press.
    const int pairs = (visibleLines - 1) / 4;
    if (pairs < 1) {
        Error("the log list shows too few lines");
        return false;
    }
    for (int done = 0; done < rounds;) {
        DialogProbe dlg;
        Script script(dlg);
        script.Begin(host);
        script.Connect(nullptr);
        for (int pair = 0; pair < pairs && done < rounds; ++pair, ++done) {
            script.Read("read_short_log", true);
            script.Write("write_short_log", true);
        }
        script.Run();
        if (script.Failed())
            return false;
    }
    return true;
}

}  // namespace

int RunDialogTimings(int rounds)
{
    if (!test::DeviceAvailable()) {
        Error("run inside tests/device/with-device.sh");
        return 1;
    }
    const std::wstring host = Wide(test::Env("DEVICE_MAIN_HOST"));
    if (!test::ProvisionSettings(test::Env("DEVICE_HOSTKEY_ED25519_LINE"), test::Env("DEVICE_ROOT_PASSWORD"))) {
        Error("the settings program could not store the settings");
        return 1;
    }
    int visible = TimeConnectsAndFullLog(host, rounds);
    if (visible < 0)
        return 1;
    Value("log_lines_visible", visible);
    return TimeShortLog(host, rounds, visible) ? 0 : 1;
}

}  // namespace bench
