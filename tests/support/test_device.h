// The test device as a Windows test program sees it from inside its namespace: the addresses, the root
// password and host keys it was started with, its sshd logs, and its control script.
#pragma once

#include <string>

namespace test {

std::string Env(const char* name);
// True inside tests/device/with-device.sh; tests that need the device skip outside it.
bool DeviceAvailable();

// A Unix path as Wine's Z: drive shows it.
std::wstring WindowsPath(const std::string& unixPath);

// Reads a device log (DEVICE_MAIN_LOG, DEVICE_KBDINT_LOG) from a given offset; LogSize marks where a scenario
// starts, so it reads only its own lines.
size_t LogSize(const char* logVariable);
std::string LogSince(const char* logVariable, size_t offset);
size_t Count(const std::string& haystack, const std::string& needle);
// Waits until the log holds the text past the offset; false after the time limit.
bool WaitForLog(const char* logVariable, size_t offset, const std::string& needle, unsigned limitMs = 5000);

// Runs the device's control script (device-ctl.sh) with the arguments, through the Unix shell.
int DeviceCtl(const std::string& arguments, std::string* output = nullptr);

// Stores both settings the way a user does: through the settings program next to the test program.
bool ProvisionSettings(const std::string& hostKey, const std::string& password);

}  // namespace test
