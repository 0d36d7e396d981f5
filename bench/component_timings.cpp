// The SSH component's calls timed one by one, made the way a press of Connect, Read and Write makes them,
// so that a press's time can be laid out: the settings read at each connect, the TCP connect with the
// transport set-up, the login, and one command each for Read and Write.
#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "settings/device_settings.h"
#include "ssh/ck_ssh.h"
#include "tests/support/test_device.h"

namespace bench {

namespace {

const char kReadCommand[] = "timedatectl | grep \"Time zone\" | cut -c 19-";
const char* const kWriteCommands[] = { "sudo timedatectl set-timezone \"Europe/Berlin\"",
                                       "sudo timedatectl set-timezone \"Etc/UTC\"" };

}  // namespace

int RunComponentTimings(int rounds)
{
    if (!test::DeviceAvailable()) {
        Error("run inside tests/device/with-device.sh");
        return 1;
    }
    const std::string host = test::Env("DEVICE_MAIN_HOST");
    if (!test::ProvisionSettings(test::Env("DEVICE_HOSTKEY_ED25519_LINE"), test::Env("DEVICE_ROOT_PASSWORD"))) {
        Error("the settings program could not store the settings");
        return 1;
    }
    // Round 0 warms up and is not reported.
    for (int round = 0; round <= rounds; ++round) {
        double start = NowMs();
        ExpectedHostKey expected = ExpectedHostKey::Parse(device_settings::ReadExpectedHostKey());
        SecretText password = device_settings::ReadPassword();
        double settingsMs = NowMs() - start;

        CkSsh ssh;
        ssh.put_PreferredHostKeyAlgorithms(expected.preferredHostKeyAlgorithms.c_str());
        start = NowMs();
        bool connected = ssh.Connect_Ssh(host.c_str(), 22) && expected.fingerprint == ssh.HostKeyFingerprint();
        double connectMs = NowMs() - start;
        start = NowMs();
        bool loggedIn = connected && ssh.AuthenticatePw("root", password.c_str());
        double loginMs = NowMs() - start;
        if (!loggedIn) {
            Error("the component could not connect and log in");
            return 1;
        }
        start = NowMs();
        bool read = ssh.QuickCommand(kReadCommand, "ansi") != nullptr;
        double readMs = NowMs() - start;
        start = NowMs();
        bool written = ssh.QuickCommand(kWriteCommands[round % 2], "ansi") != nullptr;
        double writeMs = NowMs() - start;
        start = NowMs();
        ssh.Disconnect();
        double disconnectMs = NowMs() - start;
        if (!read || !written) {
            Error("a command failed");
            return 1;
        }
        if (round == 0)
            continue;
        Sample("settings_read", settingsMs);
        Sample("connect_ssh", connectMs);
        Sample("authenticate_pw", loginMs);
        Sample("quick_command_read", readMs);
        Sample("quick_command_write", writeMs);
        Sample("disconnect", disconnectMs);
    }
    return 0;
}

}  // namespace bench
