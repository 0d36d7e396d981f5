// CkSsh: the tool's SSH-2 client. One object holds at most one connection; every call blocks until it is done
// and reports success by its result and by LastMethodSuccess. It has no window code, so it builds for Linux as
// well as for Windows.
#pragma once

#include <array>
#include <memory>
#include <string>

class SshConnection;

class CkSsh {
public:
    CkSsh();
    ~CkSsh();
    CkSsh(const CkSsh&) = delete;
    CkSsh& operator=(const CkSsh&) = delete;

    // Opens the TCP connection and sets up the SSH-2 transport (version exchange, key exchange, host-key
    // signature verified), not yet authenticated. A connection still held is closed first. On false no
    // connection is held.
    bool Connect_Ssh(const char* host, int port);

    // The fingerprint of the host key the server presented in the last key exchange, in OpenSSH's notation
    // ("SHA256:" and unpadded base64, as ssh-keygen -l prints it); empty when there is none. The text is
    // kept like QuickCommand's.
    const char* HostKeyFingerprint();

    // Logs in with the "password" method, or "keyboard-interactive" answered with the same password where
    // the server offers no "password". Never retried. A refused login leaves the connection open.
    bool AuthenticatePw(const char* login, const char* password);

    // Runs one command on a new session channel and returns what it wrote to standard output and standard
    // error, in the order it arrived; null on failure. The text stays valid through the next nine calls that
    // return text. The bytes come back unchanged, which is what the charset "ansi" asks for; the component
    // converts to no other charset and ignores the name. A zero byte in the output ends the text there. Each
    // wait for the server is bounded by the idle time-out, the whole run is not.
    const char* QuickCommand(const char* command, const char* charset);

    // Tells the server (SSH_MSG_DISCONNECT), half-closes the connection, waits at most half a second for the
    // server to close its side, then closes it.
    void Disconnect();

    bool LastMethodSuccess() const { return m_lastMethodSuccess; }
    bool IsConnected() const;

    // Settings with the component's defaults; the tool changes none of them, tests shorten them.
    int get_ConnectTimeoutMs() const { return m_connectTimeoutMs; }
    void put_ConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    int get_IdleTimeoutMs() const { return m_idleTimeoutMs; }
    void put_IdleTimeoutMs(int ms) { m_idleTimeoutMs = ms; }
    // Host-key algorithms to offer first in the key exchange, comma-separated in OpenSSH's names; the
    // component's own list follows them, so a server that holds none of these keys still presents one of
    // its others. Lets the caller get the key whose fingerprint it expects from a server with several.
    const char* get_PreferredHostKeyAlgorithms() const { return m_preferredHostKeyAlgorithms.c_str(); }
    void put_PreferredHostKeyAlgorithms(const char* algorithms)
    {
        m_preferredHostKeyAlgorithms = algorithms ? algorithms : "";
    }

private:
    const char* KeepText(std::string text);

    std::unique_ptr<SshConnection> m_connection;
    std::array<std::string, 10> m_returnedTexts;
    size_t m_nextText = 0;
    bool m_lastMethodSuccess = false;
    int m_connectTimeoutMs = 30000;
    int m_idleTimeoutMs = 30000;
    std::string m_preferredHostKeyAlgorithms;
};
