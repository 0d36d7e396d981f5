// CMenu: a menu handle wrapped for the calls the dialogs make on their system menu.
#pragma once

#include <windows.h>

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    // A temporary object for the handle, valid until the current message has been handled; null for null.
    static CMenu* FromHandle(HMENU hMenu);
    static void DeleteTempMap();

    BOOL AppendMenuW(UINT flags, UINT_PTR idNewItem = 0, LPCWSTR newItem = nullptr);
};
