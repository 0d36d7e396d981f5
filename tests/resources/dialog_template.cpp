/*
 * Walks a dialog resource once from front to back, header first and then each control, because
 * names of varying length decide where later fields begin. The ByteReader remembers an overrun, so
 * single reads go unchecked and the test at the end rejects a truncated template whole.
 */
#include "tests/resources/dialog_template.h"

#include <windows.h>

std::optional<DialogTemplate> ParseDialogTemplate(const std::vector<uint8_t>& data)
{
    ByteReader r(data.data(), data.size());
    DialogTemplate t;
    t.version = r.Word();
    t.signature = r.Word();
    // A plain DLGTEMPLATE has its style at this place and is turned away here.
    if (!r.Ok() || t.version != 1 || t.signature != 0xFFFF)
        return std::nullopt;
    t.helpId = r.Dword();
    t.exStyle = r.Dword();
    t.style = r.Dword();
    uint16_t count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.menu = r.NameOrOrdinalField();
    t.windowClass = r.NameOrOrdinalField();
    t.caption = r.String();
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        t.weight = r.Word();
        t.italic = r.Byte();
        t.charset = r.Byte();
        t.typeface = r.String();
    }
    for (uint16_t i = 0; i < count && r.Ok(); ++i) {
        // Each item starts on a multiple of four: after a header ending at 58, the first is read
        // from 60.
        r.AlignToDword();
        DialogItem item;
        item.helpId = r.Dword();
        item.exStyle = r.Dword();
        item.style = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = static_cast<int32_t>(r.Dword());
        item.windowClass = r.NameOrOrdinalField();
        item.text = r.NameOrOrdinalField();
        item.extraBytes = r.Word();
        r.Skip(item.extraBytes);
        t.items.push_back(item);
    }
    if (!r.Ok())
        return std::nullopt;
    return t;
}
