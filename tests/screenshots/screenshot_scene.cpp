// Plays the README's three scenes in the tool's dialog and holds each one still while scripts/screenshots.sh
// takes its picture: the dialog as it opens, the About box the script opens from the system menu by keyboard,
// and a session with the test device. Files in SHOT_DIR are the hand-over: the scene writes NAME.rect (the
// window's frame in desktop pixels) when a picture may be taken, the script answers with NAME.taken, and for
// the About box the scene writes menu.ready when the dialog waits for the script's keys.
#include "tests/support/check.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"
#include "tests/support/test_device.h"

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

const wchar_t kAboutCaption[] = L"Info \u00fcber Dravik_Orsany";
// How long the scene waits for the script; a stuck script ends it rather than leaving Wine running.
const DWORD kPatienceMs = 120000;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring ShotFile(const char* name)
{
    return test::WindowsPath(test::Env("SHOT_DIR") + "/" + name);
}

bool Exists(const char* name)
{
    return ::GetFileAttributesW(ShotFile(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Written whole under another name first, so the script never reads half a file.
void Announce(const std::string& name, const std::string& text)
{
    std::wstring partial = ShotFile((name + ".partial").c_str());
    {
        std::ofstream file(partial.c_str(), std::ios::binary);
        file << text;
    }
    ::MoveFileExW(partial.c_str(), ShotFile(name.c_str()).c_str(), MOVEFILE_REPLACE_EXISTING);
}

// Draws the window now, so the picture shows its final state and not one half painted.
void AnnounceWindow(const std::string& name, HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::GdiFlush();
    RECT frame = {};
    ::GetWindowRect(window, &frame);
    Announce(name + ".rect", std::to_string(frame.left) + " " + std::to_string(frame.top) + " " +
                                 std::to_string(frame.right - frame.left) + " " +
                                 std::to_string(frame.bottom - frame.top) + "\n");
}

test::Step WaitFor(const char* name)
{
    return [name] { return Exists(name); };
}

// As a user leaves it: the zone chosen in the list and scrolled to the middle, where it is easy to see.
void Select(DialogProbe& dlg, const wchar_t* name)
{
    HWND list = dlg.Item(IDC_LIST_TIMEZONES);
    LRESULT at = ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(at > 4 ? at - 4 : 0), 0);
}

void PlaySession(DialogProbe& dlg)
{
    dlg.SetAddress(Wide(test::Env("DEVICE_MAIN_HOST")).c_str());
    dlg.Click(IDC_BUTTON_CONNECT);
    CHECK_EQ(dlg.m_connected, 1);
    Select(dlg, L"Europe/Berlin");
    dlg.Click(IDC_BUTTON_WRITE_TIMEZONE);
    dlg.Click(IDC_BUTTON_READ_TIMEZONE);
    CHECK_EQ(dlg.Text(IDC_EDIT_CURRENT_TIMEZONE).rfind(L"Europe/Berlin (", 0), size_t(0));
    CHECK_EQ(dlg.LogLines().size(), size_t(5));
    // The focus where the user's last click left it.
    test::FocusControl(dlg.m_hWnd, dlg.Item(IDC_BUTTON_READ_TIMEZONE));
}

}  // namespace

// As in the tool, the main dialog is the application's main window, which owns the About box.
CWinApp g_app;

int main()
{
    // The failures go where the script can read them: a GUI program has no standard output.
    if (test::Env("SHOT_DIR").empty() || !_wfreopen(ShotFile("scene.log").c_str(), L"w", stdout))
        return 2;

    INITCOMMONCONTROLSEX controls = { sizeof(controls), ICC_WIN95_CLASSES };
    ::InitCommonControlsEx(&controls);

    DialogProbe dlg;
    g_app.m_pMainWnd = &dlg;
    HWND about = nullptr;
    test::RunModalScript(dlg, {
        [&] { return ::IsWindowVisible(dlg.m_hWnd) != FALSE; },
        test::Do([&] { AnnounceWindow("dialog", dlg.m_hWnd); }),
        WaitFor("dialog.taken"),

        test::Do([&] {
            ::SetForegroundWindow(dlg.m_hWnd);
            Announce("menu.ready", "");
        }),
        [&] {
            about = test::FindThreadWindow(kAboutCaption);
            return about && ::IsWindowVisible(about);
        },
        test::Do([&] { AnnounceWindow("about", about); }),
        WaitFor("about.taken"),
        test::Do([&] {
            HWND ok = ::GetDlgItem(about, IDOK);
            test::FocusControl(about, ok);
            test::PostKey(ok, VK_RETURN);
        }),
        [&] { return !::IsWindow(about) && ::IsWindowEnabled(dlg.m_hWnd); },

        test::Do([&] {
            PlaySession(dlg);
            AnnounceWindow("session", dlg.m_hWnd);
        }),
        WaitFor("session.taken"),
        test::Do([&] { dlg.Click(IDCANCEL); }),
    }, kPatienceMs);

    int status = test::Finish();
    Announce("scene.done", std::to_string(status) + "\n");
    return status;
}
