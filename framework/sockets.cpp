/*
 * Starts Windows Sockets through a replaceable function pointer and leaves the cleanup to process
 * exit.
 */
#include "sockets.h"

#include <cstdlib>

namespace {

AfxSocketStartup g_startup = &::WSAStartup;

void CleanUpSockets() { ::WSACleanup(); }

} // namespace

void AfxSetSocketStartup(AfxSocketStartup startup) { g_startup = startup ? startup : &::WSAStartup; }

BOOL AfxSocketInit(WSADATA* data)
{
    WSADATA local;
    if (!data)
        data = &local;
    if (g_startup(MAKEWORD(2, 2), data) != 0)
        return FALSE;
    // The static initializer runs once, so repeated calls register one exit handler.
    static const bool cleanupRegistered = std::atexit(&CleanUpSockets) == 0;
    (void)cleanupRegistered;
    return TRUE;
}
