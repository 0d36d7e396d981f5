// The ways the main dialog ends, and what each one runs: Close, Escape, the close box and Alt+F4 go through
// the Close handler (IDCANCEL); Enter with no push button focused reaches the hidden default button (IDOK);
// Enter on a focused push button clicks that button.
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "tests/support/dialog_probe.h"
#include "tests/support/modal_script.h"

#include <functional>

namespace {

struct Ending {
    const char* name;
    std::function<void(DialogProbe&)> end;
    INT_PTR expected;
};

}  // namespace

int main()
{
    const Ending endings[] = {
        { "Close button", [](DialogProbe& d) { d.Click(IDCANCEL); }, IDCANCEL },
        { "Escape", [](DialogProbe& d) { test::FocusControl(d.m_hWnd, d.Item(IDC_LIST_LOG)); test::PostKey(d.Item(IDC_LIST_LOG), VK_ESCAPE); }, IDCANCEL },
        { "close box", [](DialogProbe& d) { ::PostMessageW(d.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL },
        { "Alt+F4", [](DialogProbe& d) { ::PostMessageW(d.m_hWnd, WM_SYSKEYDOWN, VK_F4, 1 | (1u << 29)); }, IDCANCEL },
        { "Enter on the log", [](DialogProbe& d) { test::FocusControl(d.m_hWnd, d.Item(IDC_LIST_LOG)); test::PostKey(d.Item(IDC_LIST_LOG), VK_RETURN); }, IDOK },
        { "Enter on the current-zone field", [](DialogProbe& d) { test::FocusControl(d.m_hWnd, d.Item(IDC_EDIT_CURRENT_TIMEZONE)); test::PostKey(d.Item(IDC_EDIT_CURRENT_TIMEZONE), VK_RETURN); }, IDOK },
        { "Enter on the focused Close button", [](DialogProbe& d) { test::FocusControl(d.m_hWnd, d.Item(IDCANCEL)); test::PostKey(d.Item(IDCANCEL), VK_RETURN); }, IDCANCEL },
    };
    for (const Ending& ending : endings) {
        DialogProbe dlg;
        INT_PTR result = test::RunModalScript(dlg, {
            test::Do([&] { ending.end(dlg); }),
        });
        test::Record(result == ending.expected, __FILE__, __LINE__,
                     std::string(ending.name) + ": dialog ended with " + std::to_string(result));
        CHECK(dlg.m_hWnd == nullptr);
    }

    {
        // Enter on the focused Connect button clicks it: with nothing listening the log gets the one line.
        DialogProbe dlg;
        std::vector<std::wstring> lines;
        test::RunModalScript(dlg, {
            test::Do([&] {
                dlg.SetAddress(L"127.0.0.4");
                test::FocusControl(dlg.m_hWnd, dlg.Item(IDC_BUTTON_CONNECT));
                test::PostKey(dlg.Item(IDC_BUTTON_CONNECT), VK_RETURN);
            }),
            [&] { return !dlg.LogLines().empty(); },
            test::Do([&] { lines = dlg.LogLines(); dlg.Click(IDCANCEL); }),
        });
        CHECK_EQ(lines.size(), size_t(1));
        if (!lines.empty())
            CHECK_EQ(lines[0], std::wstring(L"*** COULDN'T CONNECT, DRAVIK NOT REACHABLE ***"));
    }
    return test::Finish();
}
