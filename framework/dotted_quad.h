// Reading dotted IPv4 text ("192.168.1.100") into the one number an IP-address control takes.
#pragma once

#include <windows.h>

// Four decimal fields of one to three digits, each 0 to 255, joined by single dots and nothing around them;
// leading zeros count as decimal, as the control's own fields do. The address goes to *address with the first
// field in the highest byte (as MAKEIPADDRESS builds it); false, and *address untouched, for any other text.
bool ParseDottedQuad(const wchar_t* text, DWORD* address);
