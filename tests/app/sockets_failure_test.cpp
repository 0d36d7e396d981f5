// When Windows Sockets cannot be started the tool shows one message box with the sockets error and ends
// without ever creating its dialog.
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "app/dravik_orsany_app.h"

#include <string>
#include <vector>

namespace {

int WSAAPI FailingStartup(WORD, LPWSADATA) { return WSASYSNOTREADY; }

std::vector<std::wstring> g_createdDialogs;  // captions of dialog windows created on this thread
int g_boxesSeen = 0;
std::wstring g_boxText;
int g_boxButtons = 0;

LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        if (create->lpcs->lpszClass == MAKEINTATOM(32770) && create->lpcs->lpszName)
            g_createdDialogs.push_back(create->lpcs->lpszName);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK CountButton(HWND child, LPARAM)
{
    wchar_t cls[32] = {};
    ::GetClassNameW(child, cls, 32);
    if (std::wstring(cls) == L"Button" && ::IsWindowVisible(child))
        ++g_boxButtons;
    return TRUE;
}

// Reads the message box once it is up, then presses its button.
void CALLBACK CloseBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = ::GetActiveWindow();
    if (!box || g_boxesSeen)
        return;
    ++g_boxesSeen;
    wchar_t text[256] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 256);
    g_boxText = text;
    ::EnumChildWindows(box, &CountButton, 0);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

int main()
{
    AfxSetSocketStartup(&FailingStartup);
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, &WatchCreation, nullptr, ::GetCurrentThreadId());
    UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &CloseBox);

    BOOL result = theApp.InitInstance();

    ::KillTimer(nullptr, timer);
    ::UnhookWindowsHookEx(hook);

    CHECK_EQ(result, FALSE);
    CHECK_EQ(g_boxesSeen, 1);
    CHECK_EQ(g_boxText, std::wstring(L"Fehler beim Initialisieren der Windows-Sockets."));
    CHECK_EQ(g_boxButtons, 1);
    // The message box is the only dialog window that came up: the main dialog was never created.
    CHECK_EQ(g_createdDialogs.size(), size_t(1));
    for (const auto& caption : g_createdDialogs)
        CHECK(caption != L"Dravik Quillet");
    // Nothing after the sockets step ran.
    CHECK(!AfxControlContainerEnabled());
    CHECK(theApp.m_pszRegistryKey == nullptr);
    CHECK(CMFCVisualManager::GetDefaultManager() == nullptr);
    CHECK(theApp.m_pMainWnd == nullptr);
    return test::Finish();
}
