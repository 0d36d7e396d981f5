/*
 * Looks up handlers by walking from the object's own message map through those of its bases, and
 * runs the one found for a command.
 */
#include "cmd_target.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root handles nothing: its only entry is the terminator, and its null base link ends the
    // walk.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, nullptr } };
    static const AFX_MSGMAP map = { nullptr, entries };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nMessage; ++entry) {
            if (entry->nMessage != message)
                continue;
            // Only commands are told apart by code and identifier; any other message matches on
            // its number alone.
            if (message == WM_COMMAND && (entry->nCode != code || entry->nID != id))
                continue;
            return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, id);
    if (!entry)
        return FALSE;
    // Packed as in WM_COMMAND: identifier in the low word, code in the high word.
    entry->pfn(this, MAKEWPARAM(id, code), 0);
    return TRUE;
}
