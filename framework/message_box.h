// AfxMessageBox: a message box with a string resource as its text and the application's name as its caption.
#pragma once

#include <windows.h>

int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
