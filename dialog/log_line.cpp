#include "dialog/log_line.h"

#include "dialog/dravik_orsany_dlg.h"

CString ComposeLogLine(int kind, const CString& text)
{
    if (kind == kLogSent)
        return L"SENT: " + text;
    if (kind == kLogReceived)
        return L"RECV: " + text;
    if (kind == kLogStatus)
        return L"*** " + text + L" ***";
    return text;
}
