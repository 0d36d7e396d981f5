// The few plain socket operations that libssh does not offer: a bounded wait on its socket, and the
// half-close at the end of a connection. Everything platform-specific about sockets stays in socket_io.cpp.
#pragma once

#include <libssh/libssh.h>

#include <chrono>

enum class SocketWait { Ready, TimedOut, Failed };

// One bound shared by several waits in a row: each gets what is left of it.
class Deadline {
public:
    explicit Deadline(int ms) : m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    int MillisecondsLeft() const
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_end - std::chrono::steady_clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

private:
    std::chrono::steady_clock::time_point m_end;
};

// Waits until the socket is readable or writable, as asked, or has an error or hang-up
// pending, for at most timeoutMs.
SocketWait WaitForSocket(socket_t socket, bool readable, bool writable, int timeoutMs);

// Sends FIN, reads and drops whatever the peer still sends until it closes its side or waitMs have
// passed, then closes the socket.
void HalfCloseAndClose(socket_t socket, int waitMs);
