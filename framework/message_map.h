// Message maps: each class lists the messages and commands it handles, and names the map of its base class for
// the rest. An entry's handler is a small function that casts the target back to the class that declared it.
#pragma once

#include <windows.h>

// The name is enough for the handler type, and cmd_target.h includes this header, so it cannot be
// included here.
class CCmdTarget;

using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// For messages other than WM_COMMAND the search compares nMessage alone, so the macros leave nCode
// and nID at 0.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message, 0 ends the map
    UINT nCode;      // notification code, for WM_COMMAND
    UINT nID;        // control or command identifier, for WM_COMMAND
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    // Null only at the root, where the search stops.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // Searched in order, so the first match wins. The array must end with an nMessage of 0, or the
    // search would run past it.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The virtual function finds the map of the object's real class, while the static one lets a
// derived class name its base's map without an object. Members declared after this macro are
// protected.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array that END_MESSAGE_MAP closes, so only entries may stand
// between the two. ThisClass gives the entries the class to cast to.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                             \
    {                                                                           \
        using ThisClass [[maybe_unused]] = theClass;                            \
        using TheBaseClass = baseClass;                                         \
        static const AFX_MSGMAP_ENTRY entries[] = {

// Adds the terminator and the link to the base class's map, where the search goes on when no entry
// here matches.
#define END_MESSAGE_MAP()                                                       \
            { 0, 0, 0, nullptr }                                                \
        };                                                                      \
        static const AFX_MSGMAP map = { &TheBaseClass::GetThisMessageMap, entries }; \
        return &map;                                                            \
    }

// Code 0 is what a menu choice sends, and BN_CLICKED is 0 too, so this entry also answers a button
// press.
#define ON_COMMAND(id, memberFxn)                                               \
    { WM_COMMAND, 0, static_cast<UINT>(id),                                     \
      [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(t)->memberFxn(); return 0; } },

// Because the codes are equal, a derived dialog's entry for IDCANCEL is found before the
// ON_COMMAND entry in CDialog's map and takes its place.
#define ON_BN_CLICKED(id, memberFxn)                                            \
    { WM_COMMAND, BN_CLICKED, static_cast<UINT>(id),                            \
      [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(t)->memberFxn(); return 0; } },

// Passes wParam whole; OnSysCommand masks the low bits itself.
#define ON_WM_SYSCOMMAND()                                                      \
    { WM_SYSCOMMAND, 0, 0,                                                      \
      [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                        \
          static_cast<ThisClass*>(t)->OnSysCommand(static_cast<UINT>(w), l); return 0; } },

// OnPaint is not virtual, so the cast to ThisClass is what selects the class's own version.
#define ON_WM_PAINT()                                                           \
    { WM_PAINT, 0, 0,                                                           \
      [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { static_cast<ThisClass*>(t)->OnPaint(); return 0; } },

// The icon handle travels as the message result, which the dialog procedure returns directly for
// this message.
#define ON_WM_QUERYDRAGICON()                                                   \
    { WM_QUERYDRAGICON, 0, 0,                                                   \
      [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                            \
          return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(t)->OnQueryDragIcon()); } },
