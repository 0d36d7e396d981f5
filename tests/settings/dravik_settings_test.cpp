// Dravik_Settings as an administrator uses it: a password piped in, a host-key line pasted as one argument,
// --show to check the result. Every refusal must change no setting and say why on standard error.
#include "tests/settings/settings_tests.h"

#include "settings/device_settings.h"
#include "settings/utf8.h"
#include "tests/support/check.h"
#include "tests/support/child_process.h"

namespace {

const std::string kPassword = "E2e-P\xC3\xA4sswort 42";
const std::string kLine = "256 SHA256:+bk5nGmA1iCGmg3I6NRiz7B77BhgderAFhGMzbSvkso root@dravik (ECDSA)";
const std::string kFingerprint = "SHA256:+bk5nGmA1iCGmg3I6NRiz7B77BhgderAFhGMzbSvkso";
const std::string kOtherFingerprint = "SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class Program {
public:
    explicit Program(const std::wstring& path) : m_path(path) {}
    test::ProcessResult Run(const std::wstring& arguments, const std::string& input = "") const {
        return test::RunProcess(L"\"" + m_path + L"\" " + arguments, input);
    }

private:
    std::wstring m_path;
};

std::string Password() {
    return device_settings::ReadPassword().c_str();
}

void TestNothingStored(const Program& program) {
    ForgetSettings();
    test::ProcessResult show = program.Run(L"--show");
    CHECK_MSG(show.started && show.exitCode == 0, "--show with nothing stored succeeds");
    CHECK_MSG(Contains(show.out, "host key: not set"), "--show says no host key is set: " + show.out);
    CHECK_MSG(Contains(show.out, "password: not stored"), "--show says no password is stored: " + show.out);
}

void TestProvisioning(const Program& program) {
    ForgetSettings();
    test::ProcessResult password = program.Run(L"--password", kPassword + "\r\n");
    CHECK_MSG(password.exitCode == 0 && password.err.empty(), "--password with a piped line succeeds: " + password.err);
    CHECK_EQ_MSG(Password(), kPassword, "the piped line is stored without its line end, bytes unchanged");

    test::ProcessResult hostKey = program.Run(L"--host-key \"  256 SHA256:+bk5nGmA1iCGmg3I6NRiz7B77BhgderAFhGMzbSvkso "
                                        L"root@dravik (ECDSA) \"");
    CHECK_MSG(hostKey.exitCode == 0 && hostKey.err.empty(), "--host-key with an ssh-keygen -l line succeeds");
    CHECK_EQ_MSG(device_settings::ReadExpectedHostKey(), kLine, "the line is stored without the blanks around it");

    test::ProcessResult show = program.Run(L"--show");
    CHECK_MSG(show.exitCode == 0, "--show succeeds");
    CHECK_MSG(Contains(show.out, kLine) && Contains(show.out, "fingerprint: " + kFingerprint),
          "--show prints the expected host key: " + show.out);
    CHECK_MSG(Contains(show.out, "ecdsa-sha2-nistp256"), "--show prints the host-key algorithm the line asks for");
    CHECK_MSG(Contains(show.out, "password: stored"), "--show says a password is stored");
    CHECK_MSG(!Contains(show.out, kPassword) && !Contains(show.err, kPassword), "--show never prints the password");

    test::ProcessResult both = program.Run(L"--host-key " + device_settings::WideFromUtf8(kOtherFingerprint) +
                                         L" --password --show",
                                     "second password\nnot this line\n");
    CHECK_MSG(both.exitCode == 0, "--host-key, --password and --show together succeed: " + both.err);
    CHECK_EQ_MSG(device_settings::ReadExpectedHostKey(), kOtherFingerprint, "together: the host key is stored");
    CHECK_EQ_MSG(Password(), "second password", "together: the first line of the pipe is the password");
    CHECK_MSG(Contains(both.out, "fingerprint: " + kOtherFingerprint) && Contains(both.out, "password: stored"),
          "together: --show reports what was just stored");
}

struct Refusal {
    const char* what;
    const wchar_t* arguments;
    std::string input;
};

void TestRefusals(const Program& program) {
    ForgetSettings();
    program.Run(L"--host-key \"" + device_settings::WideFromUtf8(kLine) + L"\" --password", kPassword + "\n");
    const Refusal refusals[] = {
        {"no arguments", L"", ""},
        {"an unknown option", L"--passwd", ""},
        {"--host-key without its value", L"--host-key", ""},
        {"an MD5 fingerprint", L"--host-key \"256 MD5:b5:33:50:bc:d6:fd:9e:20:6c:a7:1a:3d:91:e9:61:bc a (ED25519)\"",
         ""},
        {"text without a fingerprint", L"--host-key \"the device's key\"", ""},
        {"a password on the command line", L"--password Cmdline-Secret", ""},
        {"an empty piped line", L"--password", "\r\n"},
        {"no input at all", L"--password", ""},
        {"a bad host key beside a good password", L"--host-key nonsense --password", "Good-But-Unused\n"},
        {"a good host key beside an empty password", L"--host-key SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw --password", "\n"},
    };
    for (const Refusal& refusal : refusals) {
        test::ProcessResult result = program.Run(refusal.arguments, refusal.input);
        std::string what = refusal.what;
        CHECK_MSG(result.started && result.exitCode != 0, what + ": refused with a non-zero exit code");
        CHECK_MSG(Contains(result.err, "Dravik_Settings: "), what + ": says why on standard error");
        CHECK_MSG(Password() == kPassword && device_settings::ReadExpectedHostKey() == kLine,
              what + ": both settings are unchanged");
    }
    test::ProcessResult cmdline = program.Run(L"--password Cmdline-Secret");
    CHECK_MSG(!Contains(cmdline.err, "Cmdline-Secret") && !Contains(cmdline.out, "Cmdline-Secret"),
          "a password given on the command line is not echoed back");
    ForgetSettings();
}

}  // namespace

void TestDravikSettingsProgram(const std::wstring& path) {
    Program program(path);
    test::ProcessResult help = program.Run(L"--help");
    CHECK_MSG(help.started && help.exitCode == 0 && Contains(help.out, "usage: Dravik_Settings"),
          "Dravik_Settings runs and prints its usage");
    if (!help.started) return;
    TestNothingStored(program);
    TestProvisioning(program);
    TestRefusals(program);
}
