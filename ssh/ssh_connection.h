// One SSH-2 connection over libssh: the transport, the login and the orderly close. libssh runs in its
// non-blocking mode and this class does every wait itself, so that each wait for the server has its
// own bound, which libssh's blocking mode (one time-out for a whole call) cannot give.
#pragma once

#include "libssh_owners.h"

#include <memory>
#include <string>

struct SshConnectSettings {
    int connectTimeoutMs;
    int idleTimeoutMs;
    std::string preferredHostKeyAlgorithms;  // offered before the component's own list
};

class SshConnection {
public:
    // Null when the TCP connection or the transport set-up fails.
    static std::unique_ptr<SshConnection> Open(const char* host, int port, const SshConnectSettings& settings);

    ~SshConnection() = default;
    SshConnection(const SshConnection&) = delete;
    SshConnection& operator=(const SshConnection&) = delete;

    const std::string& HostKeyFingerprint() const { return m_fingerprint; }
    bool Authenticate(const char* login, const char* password, int idleTimeoutMs);
    bool IsUp() const;

    // Sends the disconnect message, half-closes and closes; all of it takes at most waitMs.
    void Close(int waitMs);

    ssh_session Session() const { return m_session.get(); }

    // Waits until the server has sent something (or libssh can send what it holds back), at most
    // timeoutMs; false when the time runs out or the socket is gone.
    bool WaitForServer(int timeoutMs);

    // Calls step until it returns something other than again, waiting for the server in between, each
    // wait at most idleTimeoutMs. Gives again back when a wait runs out or fails.
    template <typename Step>
    int Drive(Step step, int again, int idleTimeoutMs)
    {
        for (;;) {
            int result = step();
            if (result != again || !WaitForServer(idleTimeoutMs))
                return result;
        }
    }

private:
    explicit SshConnection(SessionPtr session) : m_session(std::move(session)) {}

    bool Handshake(const SshConnectSettings& settings);
    bool AuthenticateKeyboardInteractive(const char* login, const char* password, int idleTimeoutMs);

    SessionPtr m_session;
    std::string m_fingerprint;
};
