// Dravik_Settings writes UTF-8 text; a console shows it only when it is handed over as UTF-16.
#pragma once

#include <windows.h>

#include <string>

// which: STD_OUTPUT_HANDLE or STD_ERROR_HANDLE. To a console as UTF-16, to a file or pipe as UTF-8 bytes.
void WriteText(DWORD which, const std::string& utf8);
