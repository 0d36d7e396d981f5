// CWinApp: the program's one application object. Its constructor registers it with the framework; the entry
// routine AfxWinMain calls its InitInstance and, only when that returns TRUE, its message loop.
#pragma once

#include "cmd_target.h"
#include "text.h"

class CWnd;

// Bits of m_dwRestartManagerSupportFlags, each answered by one of the queries below.
constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;
constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RECOVERY = 0x02;
constexpr DWORD AFX_RESTART_MANAGER_AUTOSAVE_AT_RESTART = 0x04;
constexpr DWORD AFX_RESTART_MANAGER_AUTOSAVE_AT_INTERVAL = 0x08;
constexpr DWORD AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES = 0x10;
constexpr DWORD AFX_RESTART_MANAGER_RESTORE_AUTOSAVED_FILES = 0x20;

constexpr UINT ID_HELP = 0xE146;

class CWinThread : public CCmdTarget {
public:
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
};

class CWinApp : public CWinThread {
public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    BOOL InitInstance() override;

    // Remembers the key name under which the framework's profile functions would store settings; the tool
    // calls none of them, so nothing is ever written there.
    void SetRegistryKey(LPCWSTR companyName);
    LPCWSTR m_pszRegistryKey = nullptr;
    // The framework's default application name: the executable's file name without its extension.
    LPCWSTR m_pszAppName = nullptr;

    DWORD m_dwRestartManagerSupportFlags = 0;
    BOOL SupportsRestartManager() const;
    BOOL SupportsApplicationRecovery() const;
    BOOL SupportsAutosaveAtRestart() const;
    BOOL SupportsAutosaveAtInterval() const;
    BOOL ReopenPreviousFilesAtRestart() const;
    BOOL RestoreAutosavedFilesAtRestart() const;

    void OnHelp();

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    CString m_appName;
    CString m_registryKey;
};

// The framework's entry routine, called from the program's wide-character WinMain.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int cmdShow);
