// Windows Sockets start-up for the whole program, with a seam so tests can make it fail.
#pragma once

#include <winsock2.h>
#include <windows.h>

// Starts Windows Sockets 2.2 once for the process and cleans up at exit; FALSE when they cannot be started.
BOOL AfxSocketInit(WSADATA* data = nullptr);

using AfxSocketStartup = int(WSAAPI*)(WORD version, LPWSADATA data);
// Replaces the socket start-up function; tests pass one that fails. Null restores WSAStartup.
void AfxSetSocketStartup(AfxSocketStartup startup);
