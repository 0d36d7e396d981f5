// Plays a script of steps against a running modal dialog. A thread timer runs one step per tick from inside
// the dialog's own message loop (or a nested one, such as an About box's), so input that a step posts has been
// handled by the time the next step runs. A step returns false to be run again on the next tick.
#pragma once

#include "framework/dialog.h"

#include <functional>
#include <vector>

namespace test {

using Step = std::function<bool()>;

// Runs the dialog modally while the steps play; the dialog's result. If the dialog is still open when the
// steps are done, or a step keeps waiting past the limit, the check fails and the dialog is ended with -2.
INT_PTR RunModalScript(CDialog& dialog, std::vector<Step> steps, DWORD limitMs = 90000);

// A step that always goes on.
inline Step Do(std::function<void()> action) { return [action] { action(); return true; }; }

// Top-level windows of this thread with the given caption (a dialog, a message box).
HWND FindThreadWindow(const wchar_t* caption);
int CountThreadWindows(const wchar_t* className);

// Keyboard input as the dialog manager sees it: a key press posted to the window with the focus.
void PostKey(HWND target, UINT virtualKey);

// Moves the focus the way the dialog manager does for Tab, so a push button becomes the default one.
void FocusControl(HWND dialog, HWND control);

}  // namespace test
