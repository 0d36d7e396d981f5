// The root of every class that takes messages or commands through a message map.
#pragma once

#include "message_map.h"

class CObject {
public:
    virtual ~CObject() = default;
};

class CCmdTarget : public CObject {
public:
    // Finds the handler for a message (and, for WM_COMMAND, its code and identifier) in this class's map or the
    // maps of its bases, nearest first; null when no map holds one.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

    // Runs the handler of a command; FALSE when no map holds one.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
