// The two commands the device's shell runs. The names come from the fixed table, whose characters all stand
// unchanged between double quotes.
#pragma once

#include "framework/text.h"

constexpr char kReadTimeZoneCommandA[] = "timedatectl | grep \"Time zone\" | cut -c 19-";
constexpr wchar_t kReadTimeZoneCommandW[] = L"timedatectl | grep \"Time zone\" | cut -c 19-";

CString BuildSetTimeZoneCommand(const CString& zoneName);
