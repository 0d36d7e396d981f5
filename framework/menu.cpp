/*
 * Keeps one CMenu for each menu handle in a shared map. FromHandle creates or reuses it, and
 * DeleteTempMap destroys them all, which ends the life of every pointer handed out.
 */
#include "menu.h"

#include <map>
#include <memory>

namespace {

std::map<HMENU, std::unique_ptr<CMenu>>& TemporaryMenus()
{
    static std::map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}

} // namespace

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    auto& slot = TemporaryMenus()[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}

void CMenu::DeleteTempMap() { TemporaryMenus().clear(); }

BOOL CMenu::AppendMenuW(UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
{
    return ::AppendMenuW(m_hMenu, flags, idNewItem, newItem);
}
