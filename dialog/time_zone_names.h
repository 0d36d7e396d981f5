// The fixed table of time-zone names offered in the time-zone list.
#pragma once

constexpr int kTimeZoneNameCount = 590;
extern const wchar_t* const kTimeZoneNames[kTimeZoneNameCount];
