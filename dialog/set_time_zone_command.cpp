/*
 * Puts the given name between double quotes in the set-timezone command.
 */
#include "dialog/set_time_zone_command.h"

CString BuildSetTimeZoneCommand(const CString& zoneName)
{
    return L"sudo timedatectl set-timezone \"" + zoneName + L"\"";
}
