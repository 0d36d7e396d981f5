/*
 * Ties the SSH tests to the test device. The environment is read into one shared Device on the
 * first call of TheDevice, and the login and control-script helpers take their settings from it.
 * WaitForConnections polls through DeviceCtl, so it can succeed just where CanUseDeviceCtl is
 * true. CountLines works on the path it is given, so a test can compare a log's count before and
 * after an action.
 */
#include "ssh_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

namespace sshtest {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

Device LoadDevice()
{
    Device device;
    device.mainHost = Env("DEVICE_MAIN_HOST");
    // An empty variable counts the same as an unset one here, because Env turns both into an empty
    // string.
    if (device.mainHost.empty()) {
        std::cout << "not inside the test device: run under tests/device/with-device.sh\n";
        std::exit(77);
    }
    device.password = Env("DEVICE_ROOT_PASSWORD");
    device.kbdintHost = Env("DEVICE_KBDINT_HOST");
    device.dropHost = Env("DEVICE_DROP_HOST");
    device.refuseHost = Env("DEVICE_REFUSE_HOST");
    device.onekeyHost = Env("DEVICE_ONEKEY_HOST");
    device.port = std::atoi(Env("DEVICE_PORT").c_str());
    device.mainLog = Env("DEVICE_MAIN_LOG");
    device.kbdintLog = Env("DEVICE_KBDINT_LOG");
    device.onekeyLog = Env("DEVICE_ONEKEY_LOG");
    device.ctl = Env("DEVICE_CTL");
    device.ed25519 = Env("DEVICE_HOSTKEY_ED25519_SHA256");
    device.ecdsa = Env("DEVICE_HOSTKEY_ECDSA_SHA256");
    device.rsa = Env("DEVICE_HOSTKEY_RSA_SHA256");
    return device;
}

} // namespace

const Device& TheDevice()
{
    // Built on the first call, so leaving the program outside the device also happens at that
    // point and not at start-up.
    static const Device device = LoadDevice();
    return device;
}

bool ConnectAndLogIn(CkSsh& ssh, const std::string& host)
{
    const Device& device = TheDevice();
    bool connected = ssh.Connect_Ssh(host.c_str(), device.port);
    CHECK(connected);
    bool loggedIn = connected && ssh.AuthenticatePw("root", device.password.c_str());
    // Passes when there was no connection, so a failed connect is recorded as one failure and not
    // as a failed login too.
    CHECK(!connected || loggedIn);
    return loggedIn;
}

bool CanUseDeviceCtl()
{
#ifdef _WIN32
    return false;
#else
    return !TheDevice().ctl.empty();
#endif
}

std::string DeviceCtl(const std::string& arguments)
{
#ifdef _WIN32
    (void)arguments;
    return {};
#else
    // The quotes keep a path with spaces in one piece; the arguments stay unquoted so that the
    // shell splits "connections main" into two words.
    std::string command = "'" + TheDevice().ctl + "' " + arguments;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    char line[256] = "";
    if (!std::fgets(line, sizeof line, pipe))
        line[0] = '\0';
    ::pclose(pipe);
    std::string text = line;
    // Without its line end the answer can be compared directly, as WaitForConnections does with
    // "0".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
#endif
}

bool WaitForConnections(const std::string& instance, int expected)
{
    // A hundred tries with 20 ms between them: at least two seconds before giving up, plus the
    // time the script runs take.
    for (int i = 0; i < 100; ++i) {
        if (DeviceCtl("connections " + instance) == std::to_string(expected))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int CountLines(const std::string& path, const std::string& needle)
{
#ifdef _WIN32
    // Wine's drive Z: is the Linux root, where the device keeps its logs.
    std::ifstream file("Z:" + path);
#else
    std::ifstream file(path);
#endif
    int count = 0;
    std::string line;
    // Adds 0 or 1 per line, so a line holding needle twice counts once; a file that cannot be
    // opened gives 0.
    while (std::getline(file, line))
        count += line.find(needle) != std::string::npos;
    return count;
}

} // namespace sshtest
