// Connect_Ssh, HostKeyFingerprint and AuthenticatePw against the test device's real sshd: what the tool's
// connect sequence relies on (fingerprint before the password, a refused login keeps the connection,
// the time-outs that bound an unreachable device).
#include "ssh_test_support.h"

#include <string>
#include <vector>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace sshtest;

namespace {

void LogsInOnBothDevicesWithTheirKey()
{
    const Device& device = TheDevice();
    struct Case {
        std::string host;
        std::string instance;
    };
    for (const Case& c : std::vector<Case>{{device.mainHost, "main"}, {device.kbdintHost, "kbdint"}}) {
        CkSsh ssh;
        CHECK(!ssh.IsConnected());
        CHECK(ssh.Connect_Ssh(c.host.c_str(), device.port));
        CHECK(ssh.LastMethodSuccess());
        CHECK(ssh.IsConnected());
        CHECK_TEXT(ssh.HostKeyFingerprint(), device.ed25519);
        CHECK(ssh.LastMethodSuccess());
        CHECK(ssh.AuthenticatePw("root", device.password.c_str()));
        CHECK(ssh.LastMethodSuccess());
        CHECK_TEXT(ssh.QuickCommand("echo $USER", "ansi"), "root\n");
        if (CanUseDeviceCtl())
            CHECK(WaitForConnections(c.instance, 1));
    }
}

// The server's log shows what was tried: one refused attempt of the one method, and no other behind it.
void RefusedLoginKeepsTheConnectionUntilTheNextConnect()
{
    const Device& device = TheDevice();
    const std::string password = "Failed password for root";
    const std::string keyboard = "Failed keyboard-interactive/pam for root";
    struct Case {
        std::string host;
        std::string instance;
        std::string log;
        int passwordFailures;
        int keyboardFailures;
    };
    const std::vector<Case> cases{
        {device.mainHost, "main", device.mainLog, 1, 0},
        {device.kbdintHost, "kbdint", device.kbdintLog, 0, 1},
    };
    for (const Case& c : cases) {
        const int passwordBefore = CountLines(c.log, password);
        const int keyboardBefore = CountLines(c.log, keyboard);
        CkSsh ssh;
        CHECK(ssh.Connect_Ssh(c.host.c_str(), device.port));
        CHECK(!ssh.AuthenticatePw("root", "not-the-password"));
        CHECK(!ssh.LastMethodSuccess());
        CHECK(ssh.IsConnected());
        if (CanUseDeviceCtl())
            CHECK(WaitForConnections(c.instance, 1));
        CHECK_EQ(CountLines(c.log, password) - passwordBefore, c.passwordFailures);
        CHECK_EQ(CountLines(c.log, keyboard) - keyboardBefore, c.keyboardFailures);

        CHECK(ssh.Connect_Ssh(c.host.c_str(), device.port));
        CHECK(ssh.AuthenticatePw("root", device.password.c_str()));
        if (CanUseDeviceCtl())
            CHECK(WaitForConnections(c.instance, 1));
    }
}

// The preferred algorithms pick the key a server with several presents; a server without the preferred key
// (or a name no algorithm has) presents one of its others instead of failing the key exchange, so that the
// caller sees a fingerprint it can refuse.
void PreferredHostKeyAlgorithmsPickTheKey()
{
    const Device& device = TheDevice();
    struct Case {
        std::string host;
        const char* preferred;
        std::string fingerprint;
    };
    const std::vector<Case> cases{
        {device.mainHost, "", device.ed25519},
        {device.mainHost, "ssh-ed25519", device.ed25519},
        {device.mainHost, "ecdsa-sha2-nistp256", device.ecdsa},
        {device.mainHost, "rsa-sha2-512", device.rsa},
        {device.mainHost, "rsa-sha2-256", device.rsa},
        {device.mainHost, "rsa-sha2-256,ssh-ed25519", device.rsa},
        {device.mainHost, "ecdsa-sha2-nistp521", device.ed25519},
        {device.mainHost, "no-such-algorithm", device.ed25519},
        {device.onekeyHost, "ecdsa-sha2-nistp256", device.ed25519},
        {device.onekeyHost, "rsa-sha2-512,rsa-sha2-256", device.ed25519},
        {device.onekeyHost, "ssh-dss", device.ed25519},
    };
    for (const Case& c : cases) {
        CkSsh ssh;
        ssh.put_PreferredHostKeyAlgorithms(c.preferred);
        CHECK_TEXT(ssh.get_PreferredHostKeyAlgorithms(), c.preferred);
        CHECK(ssh.Connect_Ssh(c.host.c_str(), device.port));
        CHECK_TEXT(ssh.HostKeyFingerprint(), c.fingerprint);
    }
}

void UnreachableDeviceFailsWithinItsTimeOut()
{
    const Device& device = TheDevice();
    struct Case {
        std::string host;
        int connectTimeoutMs;
        long long atLeastMs;
        long long atMostMs;
    };
    const std::vector<Case> cases{
        {device.refuseHost, 30000, 0, 1000},
        {device.dropHost, 1500, 1400, 4000},
    };
    for (const Case& c : cases) {
        CkSsh ssh;
        ssh.put_ConnectTimeoutMs(c.connectTimeoutMs);
        CHECK(ssh.Connect_Ssh(device.mainHost.c_str(), device.port));
        Stopwatch watch;
        CHECK(!ssh.Connect_Ssh(c.host.c_str(), device.port));
        const long long took = watch.Ms();
        CHECK(took >= c.atLeastMs);
        CHECK(took <= c.atMostMs);
        CHECK(!ssh.LastMethodSuccess());
        // The connection held before is gone as well.
        CHECK(!ssh.IsConnected());
        CHECK_TEXT(ssh.HostKeyFingerprint(), "");
        CHECK(!ssh.AuthenticatePw("root", device.password.c_str()));
    }
    CkSsh ssh;
    CHECK(!ssh.Connect_Ssh(nullptr, device.port));
    CHECK(!ssh.AuthenticatePw("root", device.password.c_str()));
}

#ifndef _WIN32
// A port whose connections the kernel accepts but nobody reads: the TCP connect succeeds at once and
// the server's identification never comes, so only the idle time-out ends the wait.
class SilentListener {
public:
    SilentListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(2222);
        ::inet_pton(AF_INET, "127.0.0.5", &address.sin_addr);
        m_listening = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::listen(m_socket, 4) == 0;
    }
    ~SilentListener()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool Listening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
};

void SilentServerFailsAfterTheIdleTimeOut()
{
    SilentListener listener;
    CHECK(listener.Listening());
    CkSsh ssh;
    ssh.put_IdleTimeoutMs(1000);
    Stopwatch watch;
    CHECK(!ssh.Connect_Ssh("127.0.0.5", 2222));
    const long long took = watch.Ms();
    CHECK(took >= 900);
    CHECK(took <= 3000);
    CHECK(!ssh.IsConnected());
}

// A server that stops answering after the key exchange: the login gives up after one idle time-out and
// the connection is still held (the next connect replaces it).
void SilentServerDuringLoginFailsAfterTheIdleTimeOut()
{
    const Device& device = TheDevice();
    CkSsh ssh;
    ssh.put_IdleTimeoutMs(1000);
    CHECK(ssh.Connect_Ssh(device.mainHost.c_str(), device.port));
    DeviceCtl("freeze-connections main");
    Stopwatch watch;
    CHECK(!ssh.AuthenticatePw("root", device.password.c_str()));
    const long long took = watch.Ms();
    DeviceCtl("thaw-connections main");
    CHECK(took >= 900);
    CHECK(took <= 3000);
    CHECK(ssh.IsConnected());
}
#endif

void ClientIdentificationIsTheConfiguredOne()
{
#ifdef _WIN32
    const Device& device = TheDevice();
    const std::string identification = "remote software version PuTTY_Release_0.66";
    const int before = CountLines(device.mainLog, identification);
    CkSsh ssh;
    CHECK(ssh.Connect_Ssh(device.mainHost.c_str(), device.port));
    ssh.Disconnect();
    CHECK_EQ(CountLines(device.mainLog, identification) - before, 1);
#endif
}

} // namespace

int main()
{
    LogsInOnBothDevicesWithTheirKey();
    RefusedLoginKeepsTheConnectionUntilTheNextConnect();
    PreferredHostKeyAlgorithmsPickTheKey();
    UnreachableDeviceFailsWithinItsTimeOut();
#ifndef _WIN32
    SilentServerFailsAfterTheIdleTimeOut();
    SilentServerDuringLoginFailsAfterTheIdleTimeOut();
#endif
    ClientIdentificationIsTheConfiguredOne();
    return test::Finish();
}
