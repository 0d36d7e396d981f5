// The set command is built from the picked name alone, so the name is the only thing that varies.
#include "dialog/device_commands.h"

CString BuildSetTimeZoneCommand(const CString& zoneName)
{
    return L"sudo timedatectl set-timezone \"" + zoneName + L"\"";
}
