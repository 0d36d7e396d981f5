#include "socket_io.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

// select, not WSAPoll: WSAPoll does not report a refused connect on many Windows versions. A socket in the
// error set has failed to connect (nothing here uses out-of-band data); that counts as a failed wait,
// because libssh's own select on Windows never looks at the error set and would wait on for ever.
SocketWait WaitOnce(socket_t socket, bool readable, bool writable, int timeoutMs)
{
    fd_set readSet, writeSet, errorSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_ZERO(&errorSet);
    if (readable)
        FD_SET(socket, &readSet);
    if (writable)
        FD_SET(socket, &writeSet);
    FD_SET(socket, &errorSet);
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    int result = ::select(0, &readSet, &writeSet, &errorSet, &timeout);
    if (result == SOCKET_ERROR || FD_ISSET(socket, &errorSet))
        return SocketWait::Failed;
    return result > 0 ? SocketWait::Ready : SocketWait::TimedOut;
}

bool Interrupted() { return false; }
void ShutdownSend(socket_t socket) { ::shutdown(socket, SD_SEND); }
int Receive(socket_t socket, char* buffer, int size) { return ::recv(socket, buffer, size, 0); }
bool WouldBlock() { return ::WSAGetLastError() == WSAEWOULDBLOCK; }
void Close(socket_t socket) { ::closesocket(socket); }

#else

SocketWait WaitOnce(socket_t socket, bool readable, bool writable, int timeoutMs)
{
    pollfd entry{socket, static_cast<short>((readable ? POLLIN : 0) | (writable ? POLLOUT : 0)), 0};
    int result = ::poll(&entry, 1, timeoutMs);
    if (result < 0)
        return SocketWait::Failed;
    return result > 0 ? SocketWait::Ready : SocketWait::TimedOut;
}

bool Interrupted() { return errno == EINTR; }
void ShutdownSend(socket_t socket) { ::shutdown(socket, SHUT_WR); }
int Receive(socket_t socket, char* buffer, int size) { return static_cast<int>(::recv(socket, buffer, size, 0)); }
bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }
void Close(socket_t socket) { ::close(socket); }

#endif

} // namespace

SocketWait WaitForSocket(socket_t socket, bool readable, bool writable, int timeoutMs)
{
    const Deadline deadline(timeoutMs);
    for (;;) {
        SocketWait result = WaitOnce(socket, readable, writable, deadline.MillisecondsLeft());
        if (result != SocketWait::Failed || !Interrupted())
            return result;
    }
}

void HalfCloseAndClose(socket_t socket, int waitMs)
{
    ShutdownSend(socket);
    const Deadline deadline(waitMs);
    char discard[4096];
    while (WaitForSocket(socket, true, false, deadline.MillisecondsLeft()) == SocketWait::Ready) {
        int received = Receive(socket, discard, sizeof discard);
        if (received == 0 || (received < 0 && !WouldBlock()))
            break;
        if (deadline.MillisecondsLeft() == 0)
            break;
    }
    Close(socket);
}
