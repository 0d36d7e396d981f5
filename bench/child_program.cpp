/*
 * Starts a program, finds its dialog by process id and drives it with window messages. The id kept
 * by the constructor feeds FindDialog, whose handle the caller passes to Close, Send and Press.
 * The destructor tries the same Close before it kills the process.
 */
#include "bench/child_program.h"

#include <psapi.h>

namespace bench {

ChildProgram::ChildProgram(const std::wstring& commandLine)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into its command line, so it gets a mutable copy.
    std::wstring line = commandLine;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return;
    m_process.reset(process.hProcess);
    m_thread.reset(process.hThread);
    m_id = process.dwProcessId;
}

ChildProgram::~ChildProgram()
{
    if (!m_process || ::WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0)
        return;
    if (HWND dialog = FindDialog())
        Close(dialog, 5000);
    // Polled again, since there may have been no dialog to close, or the program outlasted the 5
    // seconds.
    if (::WaitForSingleObject(m_process.get(), 0) != WAIT_OBJECT_0) {
        ::TerminateProcess(m_process.get(), 1);
        ::WaitForSingleObject(m_process.get(), 5000);
    }
}

namespace {

struct DialogSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // TRUE continues the enumeration; the FALSE below stops it at the first match.
    if (owner != search->processId || !::IsWindowVisible(window))
        return TRUE;
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    // The system's own window class for dialogs.
    if (std::wstring(className) != L"#32770")
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND ChildProgram::FindDialog() const
{
    DialogSearch search{ m_id, nullptr };
    ::EnumWindows(&VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

double ChildProgram::PeakWorkingSetKiB() const
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(m_process.get(), &counters, sizeof(counters)))
        return -1;
    return static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;
}

// The press is posted, not sent, so a busy dialog cannot hold up the caller beyond waitMs.
bool ChildProgram::Close(HWND dialog, DWORD waitMs)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    return ::WaitForSingleObject(m_process.get(), waitMs) == WAIT_OBJECT_0;
}

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, UINT timeoutMs)
{
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer))
        return false;
    // After a time-out the caller's value stays untouched.
    if (result)
        *result = static_cast<LRESULT>(answer);
    return true;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    // The 512 includes the terminator, so longer text is cut to 511 characters; a time-out gives
    // an empty string.
    if (!Send(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text)))
        return std::wstring();
    return text;
}

// Returns once the dialog has handled the press, or false after Send's default 30 seconds.
bool Press(HWND dialog, int buttonId)
{
    return Send(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                reinterpret_cast<LPARAM>(::GetDlgItem(dialog, buttonId)));
}

}  // namespace bench
