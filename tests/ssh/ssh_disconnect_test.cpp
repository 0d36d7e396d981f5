// Disconnect and the destructor: the server is told and sees the connection end, the wait for its side
// is bounded by half a second, and without a connection nothing happens.
#include "ssh_test_support.h"

#include <cstdio>

using namespace sshtest;

namespace {

const char kDisconnectLogged[] = "Received disconnect from";
// What sshd logs when the connection ends without the disconnect message.
const char kClosedLogged[] = "Connection closed by";

void WithoutConnectionNothingHappens()
{
    CkSsh ssh;
    for (int i = 0; i < 2; ++i) {
        Stopwatch watch;
        ssh.Disconnect();
        CHECK(watch.Ms() < 100);
        CHECK(ssh.LastMethodSuccess());
        CHECK(!ssh.IsConnected());
    }
}

// Whatever came last on the connection (the login, or a command's channel close), the server receives the
// disconnect message: its log says "Received disconnect", not "Connection closed by".
void ServerIsToldAndTheConnectionEnds()
{
    const Device& device = TheDevice();
    struct Case {
        const char* name;
        int commands;  // run before the disconnect
        bool byDestructor;
    };
    const Case cases[] = {
        {"after the login", 0, false},
        {"after a command", 1, false},
        {"after two commands", 2, false},
        {"destructor after the login", 0, true},
        {"destructor after a command", 1, true},
    };
    for (const Case& c : cases) {
        std::printf("-- %s\n", c.name);
        const int told = CountLines(device.mainLog, kDisconnectLogged);
        const int dropped = CountLines(device.mainLog, kClosedLogged);
        {
            CkSsh ssh;
            if (!ConnectAndLogIn(ssh, device.mainHost))
                return;
            for (int i = 0; i < c.commands; ++i)
                CHECK_TEXT(ssh.QuickCommand("echo back", "ansi"), "back\n");
            if (!c.byDestructor) {
                Stopwatch watch;
                ssh.Disconnect();
                CHECK(watch.Ms() < 600);
                CHECK(ssh.LastMethodSuccess());
                CHECK(!ssh.IsConnected());
                // Usable again afterwards.
                CHECK(ConnectAndLogIn(ssh, device.mainHost));
                CHECK_TEXT(ssh.QuickCommand("echo back", "ansi"), "back\n");
            }
        }
        if (CanUseDeviceCtl()) {
            CHECK(WaitForConnections("main", 0));
            CHECK_EQ(CountLines(device.mainLog, kDisconnectLogged) - told, (c.byDestructor ? 1 : 2));
            CHECK_EQ(CountLines(device.mainLog, kClosedLogged) - dropped, 0);
        }
    }
}

void LostConnectionDisconnectsQuietly()
{
    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    ssh.QuickCommand("kill -9 $PPID", "ansi");
    Stopwatch watch;
    ssh.Disconnect();
    CHECK(watch.Ms() < 600);
    CHECK(ssh.LastMethodSuccess());
    CHECK(!ssh.IsConnected());
}

// A server that never closes its side: the wait ends after half a second all the same.
void WaitForTheServerIsBounded()
{
    if (!CanUseDeviceCtl())
        return;
    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    DeviceCtl("freeze-connections main");
    Stopwatch watch;
    ssh.Disconnect();
    const long long took = watch.Ms();
    DeviceCtl("thaw-connections main");
    CHECK(took >= 450);
    CHECK(took < 800);
    CHECK(!ssh.IsConnected());
    CHECK(WaitForConnections("main", 0));
}

} // namespace

int main()
{
    WithoutConnectionNothingHappens();
    ServerIsToldAndTheConnectionEnds();
    LostConnectionDisconnectsQuietly();
    WaitForTheServerIsBounded();
    return test::Finish();
}
