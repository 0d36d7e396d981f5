// Start-up of the tool beside the minimal dialog program, both started from here in the same way: from just
// before CreateProcess to the moment the dialog answers a message sent to it, which it does only once its
// set-up is over and its message loop runs (for the tool: its time-zone list answering with every name).
// The floor is the minimal program started with an event that it sets first thing: Wine's own cost of
// starting a process. The three alternate, so that a slow spell of the machine falls on all of them.
#include "bench/benchmarks.h"
#include "bench/child_program.h"
#include "bench/measure.h"
#include "dialog/time_zone_names.h"
#include "res/resource.h"

namespace bench {

namespace {

const double kLimitMs = 30000;

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

// Milliseconds from startMs until the program's dialog answers, and for a list count until the time-zone list
// holds that many names; negative when the program ends first or the limit passes.
double TimeToReady(const ChildProgram& child, double startMs, LRESULT listCount, HWND* dialog)
{
    while (NowMs() - startMs < kLimitMs) {
        if (::WaitForSingleObject(child.Process(), 0) == WAIT_OBJECT_0)
            return -1;
        if (HWND found = child.FindDialog()) {
            HWND target = listCount ? ::GetDlgItem(found, IDC_LIST_TIMEZONES) : found;
            LRESULT count = 0;
            if (target && Send(target, listCount ? LB_GETCOUNT : WM_NULL, 0, 0, &count)
                && (!listCount || count == listCount)) {
                *dialog = found;
                return NowMs() - startMs;
            }
        }
        ::Sleep(1);
    }
    return -1;
}

// One start of a dialog program: its time to ready and its peak working set by then. False when it failed.
bool TimeDialogStart(const std::wstring& program, LRESULT listCount, double* ms, double* peakKiB)
{
    double start = NowMs();
    ChildProgram child(Quoted(program));
    if (!child.Started())
        return false;
    HWND dialog = nullptr;
    *ms = TimeToReady(child, start, listCount, &dialog);
    if (*ms < 0)
        return false;
    *peakKiB = child.PeakWorkingSetKiB();
    return child.Close(dialog, 10000);
}

// Process start to the first line of WinMain, told by an event that the started program sets.
bool TimeEmptyStart(const std::wstring& minimal, int round, double* ms)
{
    std::wstring name = L"DravikBenchStarted-" + std::to_wstring(::GetCurrentProcessId()) + L"-"
        + std::to_wstring(round);
    HandlePtr started(::CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
    if (!started)
        return false;
    double start = NowMs();
    ChildProgram child(Quoted(minimal) + L" " + name);
    if (!child.Started() || ::WaitForSingleObject(started.get(), static_cast<DWORD>(kLimitMs)) != WAIT_OBJECT_0)
        return false;
    *ms = NowMs() - start;
    return ::WaitForSingleObject(child.Process(), 10000) == WAIT_OBJECT_0;
}

}  // namespace

int RunStartupTimings(int rounds, const Programs& programs)
{
    const LRESULT names = static_cast<LRESULT>(kTimeZoneNameCount);
    Value("time_zone_names", static_cast<double>(names));
    // Round 0 warms the file cache and Wine's loaded libraries for all three; it is not reported.
    for (int round = 0; round <= rounds; ++round) {
        double tool = 0, toolPeak = 0, minimal = 0, minimalPeak = 0, empty = 0;
        if (!TimeDialogStart(programs.tool, names, &tool, &toolPeak)) {
            Error("the tool's dialog did not get ready");
            return 1;
        }
        if (!TimeDialogStart(programs.minimal, 0, &minimal, &minimalPeak)) {
            Error("the minimal dialog did not get ready");
            return 1;
        }
        if (!TimeEmptyStart(programs.minimal, round, &empty)) {
            Error("the empty start did not signal");
            return 1;
        }
        if (round == 0)
            continue;
        Sample("startup_tool", tool);
        Sample("startup_minimal", minimal);
        Sample("startup_empty", empty);
        Sample("peak_kib_tool_startup", toolPeak);
        Sample("peak_kib_minimal", minimalPeak);
    }
    return 0;
}

}  // namespace bench
