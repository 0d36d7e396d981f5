// The system menu's commands: the About entry's command opens the About box (whatever its low four bits),
// every other command keeps its standard effect; and the minimised dialog's icon placement.
#include "tests/support/check.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"
#include "dialog/icon_position.h"

#include <string>

namespace {

const wchar_t kAboutCaption[] = L"Info \u00fcber Dravik_Orsany";

std::wstring StaticTexts(HWND dialog)
{
    std::wstring texts;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {}, text[128] = {};
        ::GetClassNameW(child, cls, 32);
        ::GetWindowTextW(child, text, 128);
        if (std::wstring(cls) == L"Static" && text[0])
            texts += std::wstring(text) + L"|";
    }
    return texts;
}

// Opens the About box with a system command, checks it while it is up, and closes it with the given key.
std::vector<test::Step> AboutRound(DialogProbe& dlg, UINT command, UINT closeKey, HWND* seen)
{
    return {
        test::Do([&dlg, command] { ::PostMessageW(dlg.m_hWnd, WM_SYSCOMMAND, command, 0); }),
        [seen] { *seen = test::FindThreadWindow(kAboutCaption); return *seen != nullptr; },
        test::Do([&dlg, seen, closeKey, command] {
            test::Record(::IsWindowVisible(*seen), __FILE__, __LINE__, "About box not shown for " + std::to_string(command));
            CHECK(!::IsWindowEnabled(dlg.m_hWnd));  // the main dialog takes no input meanwhile
            CHECK(::GetWindow(*seen, GW_OWNER) == dlg.m_hWnd);
            CHECK(StaticTexts(*seen).find(L"Quillet (v1.0)|") != std::wstring::npos);
            // ... but is still repainted.
            ::InvalidateRect(dlg.m_hWnd, nullptr, TRUE);
            ::UpdateWindow(dlg.m_hWnd);
            CHECK(!::GetUpdateRect(dlg.m_hWnd, nullptr, FALSE));
            HWND ok = ::GetDlgItem(*seen, IDOK);
            test::FocusControl(*seen, ok);
            test::PostKey(ok, closeKey);
        }),
        [&dlg, seen] { return !::IsWindow(*seen) && ::IsWindowEnabled(dlg.m_hWnd); },
    };
}

}  // namespace

// As in the tool, the main dialog is the application's main window, which owns the About box.
CWinApp g_app;

int main()
{
    static_assert(CentredIconOffset(36, 32) == 2);
    static_assert(CentredIconOffset(33, 32) == 1);
    static_assert(CentredIconOffset(32, 32) == 0);
    static_assert(CentredIconOffset(30, 32) == 0);
    static_assert(CentredIconOffset(0, 32) == -15);

    {
        // 0x10, 0x13 and 0x1F all mean the About entry; each opening is a box of its own.
        DialogProbe dlg;
        g_app.m_pMainWnd = &dlg;
        HWND first = nullptr, second = nullptr, third = nullptr;
        std::vector<test::Step> steps;
        for (auto& round : { AboutRound(dlg, 0x0010, VK_RETURN, &first), AboutRound(dlg, 0x0013, VK_ESCAPE, &second),
                             AboutRound(dlg, 0x001F, VK_RETURN, &third) })
            steps.insert(steps.end(), round.begin(), round.end());
        steps.push_back(test::Do([&] {
            CHECK(dlg.LogLines().empty());
            CHECK_EQ(dlg.m_connected, 0);
            dlg.Click(IDCANCEL);
        }));
        CHECK_EQ(test::RunModalScript(dlg, steps), INT_PTR(IDCANCEL));
    }

    {
        // Other commands go to the default processing: minimise and restore work, 0x20 does nothing, and
        // close reaches the Close handler.
        DialogProbe dlg;
        INT_PTR result = test::RunModalScript(dlg, {
            test::Do([&] { ::SendMessageW(dlg.m_hWnd, WM_SYSCOMMAND, 0x0020, 0); }),
            test::Do([&] {
                CHECK(test::FindThreadWindow(kAboutCaption) == nullptr);
                ::SendMessageW(dlg.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            }),
            [&] { return ::IsIconic(dlg.m_hWnd) != FALSE; },
            test::Do([&] {
                CHECK(test::FindThreadWindow(kAboutCaption) == nullptr);
                ::RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                ::SendMessageW(dlg.m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
            }),
            [&] { return !::IsIconic(dlg.m_hWnd); },
            test::Do([&] { ::PostMessageW(dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }),
        });
        CHECK_EQ(result, INT_PTR(IDCANCEL));
    }
    return test::Finish();
}
