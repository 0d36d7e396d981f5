// Disconnect and the destructor: the server is told and sees the connection end, the wait for its side
// is bounded by half a second, and without a connection nothing happens.
#include "ssh_test_support.h"

#include <thread>

using namespace sshtest;

namespace {

const char kDisconnectLogged[] = "Received disconnect from";

bool WaitForNoConnections()
{
    for (int i = 0; i < 100; ++i) {
        if (DeviceCtl("connections main") == "0")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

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

void ServerIsToldAndTheConnectionEnds()
{
    const Device& device = TheDevice();
    const int before = CountLines(device.mainLog, kDisconnectLogged);
    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, device.mainHost))
        return;
    Stopwatch watch;
    ssh.Disconnect();
    CHECK(watch.Ms() < 600);
    CHECK(ssh.LastMethodSuccess());
    CHECK(!ssh.IsConnected());
    if (CanUseDeviceCtl()) {
        CHECK(WaitForNoConnections());
        CHECK_EQ(CountLines(device.mainLog, kDisconnectLogged) - before, 1);
    }
    // Usable again afterwards.
    CHECK(ConnectAndLogIn(ssh, device.mainHost));
    CHECK_TEXT(ssh.QuickCommand("echo back", "ansi"), "back\n");
}

void DestructorClosesTheConnection()
{
    const Device& device = TheDevice();
    const int before = CountLines(device.mainLog, kDisconnectLogged);
    {
        CkSsh ssh;
        CHECK(ConnectAndLogIn(ssh, device.mainHost));
    }
    if (CanUseDeviceCtl()) {
        CHECK(WaitForNoConnections());
        CHECK_EQ(CountLines(device.mainLog, kDisconnectLogged) - before, 1);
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
    CHECK(WaitForNoConnections());
}

} // namespace

int main()
{
    WithoutConnectionNothingHappens();
    ServerIsToldAndTheConnectionEnds();
    DestructorClosesTheConnection();
    LostConnectionDisconnectsQuietly();
    WaitForTheServerIsBounded();
    return test::Finish();
}
