#include "ssh_connection.h"

#include "socket_io.h"

namespace {

#ifdef _WIN32
const char kNullDevice[] = "NUL";
#else
const char kNullDevice[] = "/dev/null";
#endif

// libssh 0.10 cannot give its default host-key list or put names in front of it, so the component keeps
// the same list itself: what it offers when the caller prefers nothing.
const char kOwnHostKeyAlgorithms[] = "ssh-ed25519,ecdsa-sha2-nistp521,ecdsa-sha2-nistp384,ecdsa-sha2-nistp256,"
                                     "sk-ssh-ed25519@openssh.com,sk-ecdsa-sha2-nistp256@openssh.com,"
                                     "rsa-sha2-512,rsa-sha2-256";

// The preferred names, then the component's own, each once. The server takes the first it holds a key for,
// so a server without the preferred key presents another, whose fingerprint the caller then refuses; a
// list of the preferred names alone would fail the key exchange and look like an unreachable server.
std::string HostKeyAlgorithmsOffered(const std::string& preferred)
{
    std::string offered;
    std::string all = preferred + "," + kOwnHostKeyAlgorithms;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        std::string name = all.substr(start, end - start);
        if (!name.empty() && ("," + offered + ",").find("," + name + ",") == std::string::npos)
            offered += (offered.empty() ? "" : ",") + name;
        start = end + 1;
    }
    return offered;
}

// On Windows this also starts Windows Sockets, which the TCP connect needs. It is never undone with
// ssh_finalize: connections may be opened until the process ends, and the process's end frees the rest.
bool StartLibrary()
{
    static const bool started = ssh_init() == SSH_OK;
    return started;
}

// The tool checks the host key itself, by fingerprint, so libssh must neither read an OpenSSH
// configuration nor let a known_hosts file steer the choice of host-key algorithm.
bool Configure(ssh_session session, const char* host, int port, const SshConnectSettings& settings)
{
    const bool no = false;
    const int yes = 1;
    if (ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &no) != SSH_OK
        || ssh_options_set(session, SSH_OPTIONS_HOST, host) != SSH_OK
        || ssh_options_set(session, SSH_OPTIONS_PORT, &port) != SSH_OK
        || ssh_options_set(session, SSH_OPTIONS_NODELAY, &yes) != SSH_OK
        || ssh_options_set(session, SSH_OPTIONS_SSH_DIR, kNullDevice) != SSH_OK
        || ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, kNullDevice) != SSH_OK
        || ssh_options_set(session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, kNullDevice) != SSH_OK)
        return false;
    if (!settings.preferredHostKeyAlgorithms.empty()
        && ssh_options_set(session, SSH_OPTIONS_HOSTKEYS,
                           HostKeyAlgorithmsOffered(settings.preferredHostKeyAlgorithms).c_str())
            != SSH_OK)
        return false;
    ssh_set_blocking(session, 0);
    return true;
}

std::string FingerprintOf(ssh_session session)
{
    ssh_key rawKey = nullptr;
    if (ssh_get_server_publickey(session, &rawKey) != SSH_OK)
        return {};
    KeyPtr key(rawKey);
    unsigned char* rawHash = nullptr;
    size_t length = 0;
    if (ssh_get_publickey_hash(key.get(), SSH_PUBLICKEY_HASH_SHA256, &rawHash, &length) != 0)
        return {};
    HashPtr hash(rawHash);
    // libssh writes "SHA256:" and unpadded base64, as ssh-keygen -l does.
    LibsshCharPtr text(ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash.get(), length));
    return text ? std::string(text.get()) : std::string();
}

} // namespace

std::unique_ptr<SshConnection> SshConnection::Open(const char* host, int port, const SshConnectSettings& settings)
{
    if (!host || !StartLibrary())
        return nullptr;
    SessionPtr session(ssh_new());
    if (!session || !Configure(session.get(), host, port, settings))
        return nullptr;
    std::unique_ptr<SshConnection> connection(new SshConnection(std::move(session)));
    if (!connection->Handshake(settings))
        return nullptr;
    connection->m_fingerprint = FingerprintOf(connection->Session());
    return connection;
}

// The first call starts the TCP connect and returns at once; until the socket is writable the wait is the
// connect time-out, after that each wait for the server is the idle time-out.
bool SshConnection::Handshake(const SshConnectSettings& settings)
{
    ssh_session session = Session();
    int result = ssh_connect(session);
    if (result == SSH_AGAIN) {
        socket_t socket = ssh_get_fd(session);
        if (socket == SSH_INVALID_SOCKET
            || WaitForSocket(socket, false, true, settings.connectTimeoutMs) != SocketWait::Ready)
            return false;
        result = Drive([session] { return ssh_connect(session); }, SSH_AGAIN, settings.idleTimeoutMs);
    }
    return result == SSH_OK;
}

bool SshConnection::WaitForServer(int timeoutMs)
{
    socket_t socket = ssh_get_fd(Session());
    if (socket == SSH_INVALID_SOCKET)
        return false;
    const bool sendPending = (ssh_get_poll_flags(Session()) & SSH_WRITE_PENDING) != 0;
    return WaitForSocket(socket, true, sendPending, timeoutMs) == SocketWait::Ready;
}

bool SshConnection::IsUp() const { return ssh_is_connected(Session()) != 0; }

// "none" first: its refusal lists the methods the server offers. Whatever method is chosen is tried
// once; a refusal ends the login.
bool SshConnection::Authenticate(const char* login, const char* password, int idleTimeoutMs)
{
    ssh_session session = Session();
    if (!login)
        login = "";
    if (!password)
        password = "";
    int result = Drive([=] { return ssh_userauth_none(session, login); }, SSH_AUTH_AGAIN, idleTimeoutMs);
    if (result == SSH_AUTH_SUCCESS)
        return true;
    if (result != SSH_AUTH_DENIED && result != SSH_AUTH_PARTIAL)
        return false;
    const int methods = ssh_userauth_list(session, login);
    if (methods & SSH_AUTH_METHOD_PASSWORD)
        return Drive([=] { return ssh_userauth_password(session, login, password); }, SSH_AUTH_AGAIN, idleTimeoutMs)
            == SSH_AUTH_SUCCESS;
    if (methods & SSH_AUTH_METHOD_INTERACTIVE)
        return AuthenticateKeyboardInteractive(login, password, idleTimeoutMs);
    return false;
}

// Every prompt gets the password: the servers this talks to ask for nothing else. A request without
// prompts (sent by PAM-backed servers after the password) gets an empty answer and the exchange goes on.
bool SshConnection::AuthenticateKeyboardInteractive(const char* login, const char* password, int idleTimeoutMs)
{
    ssh_session session = Session();
    const int kMaxRounds = 16;
    for (int round = 0; round < kMaxRounds; ++round) {
        int result = Drive([=] { return ssh_userauth_kbdint(session, login, nullptr); }, SSH_AUTH_AGAIN,
                           idleTimeoutMs);
        if (result != SSH_AUTH_INFO)
            return result == SSH_AUTH_SUCCESS;
        const int prompts = ssh_userauth_kbdint_getnprompts(session);
        for (int prompt = 0; prompt < prompts; ++prompt) {
            if (ssh_userauth_kbdint_setanswer(session, static_cast<unsigned int>(prompt), password) < 0)
                return false;
        }
    }
    return false;
}

// ssh_disconnect leaves a socket alone when it was set as an option, so setting it first lets the
// connection end with a half-close instead of libssh's abrupt close.
//
// libssh writes a packet at once only while it knows the socket to be writable, and it forgets that with
// every write until its own poll sees the socket writable again. Nothing polls after a command's channel
// close, so ssh_disconnect would only queue its message, and the half-close would drop it. Seeing the
// socket writable here and saying so to libssh makes ssh_disconnect send the message itself.
void SshConnection::Close(int waitMs)
{
    const Deadline deadline(waitMs);
    ssh_session session = Session();
    socket_t socket = ssh_get_fd(session);
    if (socket == SSH_INVALID_SOCKET || ssh_options_set(session, SSH_OPTIONS_FD, &socket) != SSH_OK) {
        ssh_disconnect(session);
        return;
    }
    if (WaitForSocket(socket, false, true, deadline.MillisecondsLeft()) == SocketWait::Ready)
        ssh_set_fd_towrite(session);
    ssh_disconnect(session);
    HalfCloseAndClose(socket, deadline.MillisecondsLeft());
}
