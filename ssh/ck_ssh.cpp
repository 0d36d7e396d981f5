/*
 * Wraps one SshConnection behind blocking calls that hand out plain C strings. Connect_Ssh creates
 * the connection, and authentication and commands then work on it; without one they fail instead
 * of dereferencing null. Each of these calls records its outcome in m_lastMethodSuccess, and
 * returned texts live in a ring of strings inside the object.
 */
#include "ck_ssh.h"

#include "remote_command.h"
#include "ssh_connection.h"

namespace {

const int kCloseWaitMs = 500;

} // namespace

CkSsh::CkSsh() = default;

CkSsh::~CkSsh() { Disconnect(); }

bool CkSsh::Connect_Ssh(const char* host, int port)
{
    Disconnect();
    m_connection = SshConnection::Open(host, port, {m_connectTimeoutMs, m_idleTimeoutMs, m_preferredHostKeyAlgorithms});
    m_lastMethodSuccess = m_connection != nullptr;
    return m_lastMethodSuccess;
}

const char* CkSsh::HostKeyFingerprint()
{
    std::string fingerprint = m_connection ? m_connection->HostKeyFingerprint() : std::string();
    m_lastMethodSuccess = !fingerprint.empty();
    return KeepText(std::move(fingerprint));
}

bool CkSsh::AuthenticatePw(const char* login, const char* password)
{
    m_lastMethodSuccess = m_connection && m_connection->Authenticate(login, password, m_idleTimeoutMs);
    return m_lastMethodSuccess;
}

// The caller sees the text up to its first zero byte; output with zero bytes in it is not something the
// device's commands write.
const char* CkSsh::QuickCommand(const char* command, const char* /*charset*/)
{
    std::string output;
    m_lastMethodSuccess = m_connection && RunRemoteCommand(*m_connection, command, m_idleTimeoutMs, output);
    // On failure any partial output is dropped and no slot is used up.
    return m_lastMethodSuccess ? KeepText(std::move(output)) : nullptr;
}

void CkSsh::Disconnect()
{
    if (m_connection) {
        m_connection->Close(kCloseWaitMs);
        m_connection.reset();
    }
    // Closing with nothing open counts as success too; Connect_Ssh overwrites this with its own
    // result.
    m_lastMethodSuccess = true;
}

bool CkSsh::IsConnected() const { return m_connection && m_connection->IsUp(); }

const char* CkSsh::KeepText(std::string text)
{
    std::string& slot = m_returnedTexts[m_nextText];
    // Wraps from slot 9 to 0, so the tenth later text overwrites this one.
    m_nextText = (m_nextText + 1) % m_returnedTexts.size();
    slot = std::move(text);
    return slot.c_str();
}
