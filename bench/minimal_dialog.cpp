// The start-up reference: a program that shows one empty modal dialog from a tiny template and does nothing
// else. Given an event's name on its command line it only sets that event and ends, which times the bare
// start of a process.
#include "win32/win32_owners.h"

#include <windows.h>

namespace {

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    if (commandLine && *commandLine) {
        HandlePtr started(::OpenEventW(EVENT_MODIFY_STATE, FALSE, commandLine));
        return started && ::SetEvent(started.get()) ? 0 : 1;
    }
    return static_cast<int>(::DialogBoxParamW(instance, MAKEINTRESOURCEW(1), nullptr, &DialogProc, 0));
}
