/*
 * Plays test steps while a modal dialog blocks the caller. RunModalScript fills g_script, starts a
 * thread timer and enters DoModal; the message loop then calls OnTick, which runs the current step
 * and moves on when it returns true. As g_script is the single shared state, one script can play
 * at a time. The window and key helpers at the end work on the calling thread's windows or on
 * handles passed in, for use from within steps.
 */
#include "tests/support/modal_script.h"

#include "tests/support/check.h"

#include <cstdio>
#include <string>

namespace test {

namespace {

struct Script {
    CDialog* dialog = nullptr;
    std::vector<Step> steps;
    size_t next = 0;
    DWORD limitMs = 0;
    // Reset after each finished step, so limitMs bounds a single step and not the whole script.
    DWORD stepStarted = 0;
    bool running = false;
};

Script g_script;

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    Script& s = g_script;
    if (!s.dialog || !s.dialog->m_hWnd)
        return;
    if (s.running)
        return;  // a step is still running a nested loop of its own
    if (s.next >= s.steps.size()) {
        // After the last step the dialog has two seconds to close by itself. The unsigned
        // subtraction stays right when the tick count wraps to zero.
        if (::GetTickCount() - s.stepStarted > 2000) {
            Record(false, __FILE__, __LINE__, "dialog still open after the last step");
            ::EndDialog(s.dialog->m_hWnd, -2);
        }
        return;
    }
    // A step that opens a message box stays inside this call while the box's loop delivers more
    // ticks; the flag stops them from starting the same step again. To have the next step play
    // inside such a box, a step must post the input that opens it and return.
    s.running = true;
    bool done = s.steps[s.next]();
    s.running = false;
    if (done) {
        DWORD took = ::GetTickCount() - s.stepStarted;
        if (took > 5000)
            std::printf("note: step %u took %lu ms\n", static_cast<unsigned>(s.next + 1), took);
        ++s.next;
        s.stepStarted = ::GetTickCount();
    } else if (::GetTickCount() - s.stepStarted > s.limitMs) {
        Record(false, __FILE__, __LINE__, "step " + std::to_string(s.next + 1) + " waited past its limit");
        // The step itself may have closed the dialog.
        if (s.dialog->m_hWnd)
            ::EndDialog(s.dialog->m_hWnd, -2);
    }
}

}  // namespace

INT_PTR RunModalScript(CDialog& dialog, std::vector<Step> steps, DWORD limitMs)
{
    g_script = Script{ &dialog, std::move(steps), 0, limitMs, ::GetTickCount(), false };
    // Without a window the system picks the timer's id, which is needed to stop it. It must be set
    // before DoModal, which returns when the dialog has ended.
    UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &OnTick);
    INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    // A step that ran past its limit did not advance next, so it is recorded here a second time.
    if (g_script.next < g_script.steps.size())
        Record(false, __FILE__, __LINE__, "dialog ended before step " + std::to_string(g_script.next + 1));
    g_script = Script{};
    return result;
}

namespace {

// A caption selects the search by title; when it is null, visible windows of className are
// counted.
struct Search {
    const wchar_t* caption;
    const wchar_t* className;
    HWND found;
    int count;
};

BOOL CALLBACK Visit(HWND hWnd, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t text[256] = {};
    if (search->caption) {
        ::GetWindowTextW(hWnd, text, 256);
        if (std::wstring(text) == search->caption) {
            search->found = hWnd;
            ++search->count;
        }
    } else {
        ::GetClassNameW(hWnd, text, 256);
        if (std::wstring(text) == search->className && ::IsWindowVisible(hWnd))
            ++search->count;
    }
    // Going on to the end makes the count complete; if several windows share the caption, the last
    // one visited is returned.
    return TRUE;
}

}  // namespace

HWND FindThreadWindow(const wchar_t* caption)
{
    Search search{ caption, nullptr, nullptr, 0 };
    ::EnumThreadWindows(::GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int CountThreadWindows(const wchar_t* className)
{
    Search search{ nullptr, className, nullptr, 0 };
    ::EnumThreadWindows(::GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

void PostKey(HWND target, UINT virtualKey)
{
    // The message carries repeat count 1 in the low bits and the scan code from bit 16; key-up
    // also sets bits 30 and 31, for "was down" and "released". Enter, scan code 0x1C, gives
    // 0x001C0001 and then 0xC01C0001.
    UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    ::PostMessageW(target, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    ::PostMessageW(target, WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
}

void FocusControl(HWND dialog, HWND control)
{
    ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

}  // namespace test
