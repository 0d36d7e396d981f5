// What the SSH component's tests share besides the checks: the test device's addresses and keys from the
// environment that tests/device/with-device.sh sets, and a stopwatch.
#pragma once

#include "ssh/ck_ssh.h"
#include "tests/support/check.h"

#include <chrono>
#include <string>

namespace sshtest {

// The test device, or a message and exit code 77 (CTest's skip) when the test runs outside it.
struct Device {
    std::string password;
    std::string mainHost;
    std::string kbdintHost;
    std::string dropHost;
    std::string refuseHost;
    std::string onekeyHost;  // holds the ed25519 key only
    int port = 22;
    std::string mainLog;
    std::string kbdintLog;
    std::string onekeyLog;
    std::string ctl;
    std::string ed25519;
    std::string ecdsa;
    std::string rsa;
};
const Device& TheDevice();

// A client connected to the main device and logged in as root; false (recorded) when that fails.
bool ConnectAndLogIn(CkSsh& ssh, const std::string& host);

// Runs device-ctl.sh with the arguments and gives its first output line; empty when it cannot run.
std::string DeviceCtl(const std::string& arguments);
// device-ctl.sh is a Linux script: it can run from the native tests only.
bool CanUseDeviceCtl();
// Waits until the instance ("main", "kbdint") holds that many client connections. device-ctl counts a
// connection until its server processes have gone, which follows the close a little.
bool WaitForConnections(const std::string& instance, int expected);

// How many lines of the file hold needle; the device's sshd logs are read this way.
int CountLines(const std::string& path, const std::string& needle);

class Stopwatch {
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    long long Ms() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace sshtest
