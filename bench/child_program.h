// A Windows program the benchmark starts and watches from outside, as a user's desktop would see it: its
// dialog, its peak working set, its end. Messages to its windows go through the window manager, so each send
// waits until the program's thread takes messages.
#pragma once

#include "win32/win32_owners.h"

#include <string>

namespace bench {

class ChildProgram {
public:
    // Starts the command line; Started() tells whether that worked.
    explicit ChildProgram(const std::wstring& commandLine);
    // A program still running is closed, and killed when it does not end.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool Started() const { return m_process != nullptr; }
    HANDLE Process() const { return m_process.get(); }

    // Its visible top-level dialog, or null while it has none.
    HWND FindDialog() const;
    // PeakWorkingSetSize in KiB; negative when the system does not tell.
    double PeakWorkingSetKiB() const;
    // Presses Close (IDCANCEL) in the dialog and waits for the program to end; false when it did not.
    bool Close(HWND dialog, DWORD waitMs);

private:
    HandlePtr m_process;
    HandlePtr m_thread;
    DWORD m_id = 0;
};

// SendMessage with a time-out: false when the window's thread did not answer in time.
bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr,
          UINT timeoutMs = 30000);
// The window's text, through WM_GETTEXT.
std::wstring TextOf(HWND window);
// A press of a push button of the dialog, as the button itself reports it to the dialog.
bool Press(HWND dialog, int buttonId);

}  // namespace bench
