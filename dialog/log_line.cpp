// Composing a log line is a pure function, apart from the list that shows it, so it is tested as a table.
#include "dialog/log_line.h"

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
