// The few plain socket operations that libssh does not offer: a bounded wait on its socket, and the
// half-close at the end of a connection. Everything platform-specific about sockets stays in socket_io.cpp.
#pragma once

#include <libssh/libssh.h>

enum class SocketWait { Ready, TimedOut, Failed };

// Waits until the socket is readable or writable, as asked, or has an error or hang-up
// pending, for at most timeoutMs.
SocketWait WaitForSocket(socket_t socket, bool readable, bool writable, int timeoutMs);

// Sends FIN, reads and drops whatever the peer still sends until it closes its side or waitMs have
// passed, then closes the socket.
void HalfCloseAndClose(socket_t socket, int waitMs);
