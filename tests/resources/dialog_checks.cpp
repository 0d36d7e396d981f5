// Both dialog templates, header and every control, against the layout the dialogs are designed with.
#include "tests/resources/dialog_template.h"
#include "tests/resources/printable.h"
#include "tests/resources/resource_checks.h"

#include "res/resource.h"

#include <string>
#include <vector>

namespace {

// One control as the template should store it. The id is signed and 32 bits wide because the
// static controls of the about box use -1, which the template holds as 0xFFFFFFFF.
struct ExpectedItem {
    int32_t id;
    NameOrOrdinal windowClass;
    uint32_t style;
    uint32_t exStyle;
    int16_t x, y, cx, cy;
    NameOrOrdinal text;
};

// Holds just what differs between the dialogs. The position, font, menu, window class and help id
// are the same for both and stand as constants in CheckHeader.
struct ExpectedDialog {
    uint16_t id;
    uint32_t style;
    uint32_t exStyle;
    int16_t cx, cy;
    std::wstring caption;
    std::vector<ExpectedItem> items;
};

NameOrOrdinal Atom(uint16_t atom) { return NameOrOrdinal::Ordinal(atom); }
NameOrOrdinal Text(const wchar_t* text) { return NameOrOrdinal::Text(text); }

// A template stores these classes as 0xFFFF followed by the atom, so they read back as ordinals,
// and a class spelled out as text would not match. They must be defined above kDialogs, which
// copies them while it is initialised.
const NameOrOrdinal kButton = Atom(0x80), kEdit = Atom(0x81), kStatic = Atom(0x82), kListBox = Atom(0x83);
const NameOrOrdinal kNone = Text(L"");

// The controls are compared by position, so their order here must be the order in the template,
// which also sets the tab order. The styles are whole words: OK in the first dialog has
// 0x40010001, without the WS_VISIBLE bit 0x10000000, so it starts hidden, while Close has
// 0x50010000 and shows.
const ExpectedDialog kDialogs[] = {
    { IDD_DRAVIK_ORSANY_DIALOG, 0x90C808C8, WS_EX_APPWINDOW, 404, 401, L"Dravik Quillet", {
        { IDOK, kButton, 0x40010001, 0, 300, 387, 50, 14, Text(L"OK") },
        { IDCANCEL, kButton, 0x50010000, 0, 354, 387, 50, 14, Text(L"Close") },
        { IDC_GROUP_SET_TIMEZONE, kButton, 0x50000007, 0, 0, 56, 187, 140, Text(L"Set TimeZone Settings:") },
        { IDC_BUTTON_WRITE_TIMEZONE, kButton, 0x50010000, 0, 83, 177, 99, 14, Text(L"Write TimeZone Settings") },
        { IDC_STATIC_SET_TIMEZONE, kStatic, 0x50020000, 0, 34, 79, 47, 8, Text(L"Set TimeZone:") },
        { IDC_GROUP_CURRENT_TIMEZONE, kButton, 0x50000007, 0, 214, 145, 187, 51, Text(L"Current TimeZone Settings:") },
        { IDC_EDIT_CURRENT_TIMEZONE, kEdit, 0x50810880, WS_EX_RIGHT, 220, 159, 176, 14, kNone },
        { IDC_BUTTON_READ_TIMEZONE, kButton, 0x50010000, 0, 297, 177, 99, 14, Text(L"Read TimeZone Settings") },
        { IDC_GROUP_CONNECTION, kButton, 0x50000007, 0, 0, 0, 401, 48, Text(L"Dravik Connection:") },
        { IDC_BUTTON_CONNECT, kButton, 0x50010000, 0, 133, 14, 114, 14, Text(L"Connect") },
        { IDC_STATIC_IP, kStatic, 0x50020000, 0, 6, 17, 10, 8, Text(L"IP:") },
        { IDC_IPADDRESS, Text(L"SysIPAddress32"), 0x50010000, 0, 22, 14, 100, 14, kNone },
        { IDC_GROUP_LOG, kButton, 0x50000007, 0, 0, 209, 402, 172, Text(L"Communication Log:") },
        { IDC_LIST_LOG, kListBox, 0x50A10941, 0, 3, 221, 395, 155, kNone },
        { IDC_LIST_TIMEZONES, kListBox, 0x50A10143, 0, 83, 75, 99, 99, kNone },
    } },
    { IDD_ABOUTBOX, 0x80C800C8, 0, 170, 62, L"Info \u00FCber Dravik_Orsany", {
        { -1, kStatic, 0x50000003, 0, 14, 14, 20, 20, Atom(IDR_MAINFRAME) },
        { -1, kStatic, 0x50020080, 0, 42, 14, 114, 8, Text(L"Quillet (v1.0)") },
        { -1, kStatic, 0x50020000, 0, 42, 26, 114, 8, Text(L"Copyright (C) 2026 Dravik") },
        { IDOK, kButton, 0x50030001, 0, 113, 41, 50, 14, Text(L"OK") },
    } },
};

// The window manager looks class names up without regard to case, and windres stores them in capitals.
NameOrOrdinal ClassForComparison(NameOrOrdinal c)
{
    // Works on the by-value copy, so the parsed template keeps its spelling. SysIPAddress32
    // becomes SYSIPADDRESS32 on both sides of the comparison; an ordinal has no text to convert.
    if (!c.isOrdinal && !c.text.empty())
        ::CharUpperBuffW(&c.text[0], static_cast<DWORD>(c.text.size()));
    return c;
}

// The text in at opens each message, so that a failure names its dialog. Style words are wrapped
// in Bits to be shown in hexadecimal.
void CheckHeader(const std::string& at, const DialogTemplate& t, const ExpectedDialog& want)
{
    CHECK_EQ_MSG(Bits{ t.helpId }, Bits{ 0 }, at + " help id");
    CHECK_EQ_MSG(Bits{ t.style }, Bits{ want.style }, at + " style");
    CHECK_EQ_MSG(Bits{ t.exStyle }, Bits{ want.exStyle }, at + " extended style");
    CHECK_EQ_MSG(t.x, int16_t(0), at + " x");
    CHECK_EQ_MSG(t.y, int16_t(0), at + " y");
    CHECK_EQ_MSG(t.cx, want.cx, at + " width");
    CHECK_EQ_MSG(t.cy, want.cy, at + " height");
    CHECK_EQ_MSG(t.menu, kNone, at + " menu");
    CHECK_EQ_MSG(t.windowClass, kNone, at + " window class");
    CHECK_EQ_MSG(t.caption, want.caption, at + " caption");
    // Both expected styles contain DS_SETFONT (0x40), so the parser fills in the font fields.
    // Without that bit they would keep their defaults, and the size would be 0 instead of 8.
    CHECK_EQ_MSG(t.pointSize, uint16_t(8), at + " font size");
    CHECK_EQ_MSG(t.weight, uint16_t(0), at + " font weight");
    CHECK_EQ_MSG(t.italic, uint8_t(0), at + " font italic");
    CHECK_EQ_MSG(t.charset, uint8_t(DEFAULT_CHARSET), at + " font charset");
    CHECK_EQ_MSG(t.typeface, std::wstring(L"MS Shell Dlg"), at + " typeface");
    // The loop in CheckDialogs stops at the shorter list, so a surplus or missing control is
    // reported here.
    CHECK_EQ_MSG(t.items.size(), want.items.size(), at + " control count");
}

void CheckItem(const std::string& at, const DialogItem& item, const ExpectedItem& want)
{
    CHECK_EQ_MSG(item.id, want.id, at + " id");
    // Both sides go through the same conversion, so the table can keep the usual spelling of a
    // class name.
    CHECK_EQ_MSG(ClassForComparison(item.windowClass), ClassForComparison(want.windowClass), at + " class");
    CHECK_EQ_MSG(Bits{ item.style }, Bits{ want.style }, at + " style");
    CHECK_EQ_MSG(Bits{ item.exStyle }, Bits{ want.exStyle }, at + " extended style");
    CHECK_EQ_MSG(item.x, want.x, at + " x");
    CHECK_EQ_MSG(item.y, want.y, at + " y");
    CHECK_EQ_MSG(item.cx, want.cx, at + " width");
    CHECK_EQ_MSG(item.cy, want.cy, at + " height");
    CHECK_EQ_MSG(item.text, want.text, at + " text");
    CHECK_EQ_MSG(Bits{ item.helpId }, Bits{ 0 }, at + " help id");
    // The parser skips creation data without keeping it, so its length is all there is to compare.
    CHECK_EQ_MSG(item.extraBytes, uint16_t(0), at + " creation data");
}

}  // namespace

void CheckDialogs(const ModuleResources& module)
{
    for (const auto& want : kDialogs) {
        std::string at = "dialog " + std::to_string(want.id);
        // An absent resource and one that does not parse both end as an empty result, and the one
        // check below reports either.
        auto data = module.Data(Key(RT_DIALOG, want.id));
        auto parsed = data ? ParseDialogTemplate(*data) : std::nullopt;
        CHECK_MSG(parsed, at + " is an extended dialog template");
        // Goes on to the next dialog, so one unreadable template does not hide the results of the
        // other.
        if (!parsed)
            continue;
        CheckHeader(at, *parsed, want);
        // Bounded by both lists, since their sizes may differ after a failed count check. Messages
        // number controls from 1, so index 1 of the first dialog, Close, is control 2.
        for (size_t i = 0; i < parsed->items.size() && i < want.items.size(); ++i)
            CheckItem(at + " control " + std::to_string(i + 1), parsed->items[i], want.items[i]);
    }
}
