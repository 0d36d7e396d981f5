// Dravik_Settings as an administrator uses it: a password piped in, a host-key line pasted as one argument,
// --show to check the result. Every refusal must change no setting and say why on standard error.
#include "tests/settings/settings_tests.h"

#include "settings/device_settings.h"
#include "settings/utf8.h"
#include "tests/support/check.h"
#include "tests/support/child_process.h"

namespace {

// The two-byte character and the blank show whether a password keeps its exact UTF-8 bytes on the
// way through the pipe and the store.
const std::string kPassword = "E2e-P\xC3\xA4sswort 42";
const std::string kLine = "256 SHA256:+bk5nGmA1iCGmg3I6NRiz7B77BhgderAFhGMzbSvkso root@dravik (ECDSA)";
const std::string kFingerprint = "SHA256:+bk5nGmA1iCGmg3I6NRiz7B77BhgderAFhGMzbSvkso";
// Passed on its own, without key size, name or algorithm: a bare fingerprint must be accepted as a
// host key too.
const std::string kOtherFingerprint = "SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs the program under test. The path is quoted so that blanks in it do not split it; the
// arguments go through as they are, so callers quote their own.
class Program {
public:
    explicit Program(const std::wstring& path) : m_path(path) {}
    test::ProcessResult Run(const std::wstring& arguments, const std::string& input = "") const
    {
        return test::RunProcess(L"\"" + m_path + L"\" " + arguments, input);
    }

private:
    std::wstring m_path;
};

// Asks the settings library and not the program, so a test does not depend on --show to learn what
// was stored.
std::string Password() { return device_settings::ReadPassword().c_str(); }

void TestNothingStored(const Program& program)
{
    ForgetSettings();
    test::ProcessResult show = program.Run(L"--show");
    CHECK_MSG(show.started && show.exitCode == 0, "--show with nothing stored succeeds");
    CHECK_MSG(Contains(show.out, "host key: not set"), "--show says no host key is set: " + show.out);
    CHECK_MSG(Contains(show.out, "password: not stored"), "--show says no password is stored: " + show.out);
}

// The steps build on each other: the first --show reports what the two runs before it stored, and
// the combined run then has to replace both values.
void TestProvisioning(const Program& program)
{
    ForgetSettings();
    test::ProcessResult password = program.Run(L"--password", kPassword + "\r\n");
    CHECK_MSG(password.exitCode == 0 && password.err.empty(), "--password with a piped line succeeds: " + password.err);
    CHECK_EQ_MSG(Password(), kPassword, "the piped line is stored without its line end, bytes unchanged");

    // The outer blanks stand inside the quotes, so they reach the program as part of the one
    // argument and must be stripped before the line is stored.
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

    // One run stores both values and then shows them, so --show must report the new state and not
    // the one before. Only the first line of the input is the password; the second must be
    // ignored.
    test::ProcessResult both
        = program.Run(L"--host-key " + device_settings::WideFromUtf8(kOtherFingerprint) + L" --password --show",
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

// Both settings are stored once, and each refused run is compared with that state. Nothing is
// restored between rows, so a run that did change a setting can make the rows after it fail as
// well: look at the first failure.
void TestRefusals(const Program& program)
{
    ForgetSettings();
    program.Run(L"--host-key \"" + device_settings::WideFromUtf8(kLine) + L"\" --password", kPassword + "\n");
    // The last two rows pair a good value with a bad one, once in each role. A program that stored
    // the good one and then stopped at the other would fail here.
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
        {"a good host key beside an empty password",
         L"--host-key SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw --password", "\n"},
    };
    for (const Refusal& refusal : refusals) {
        test::ProcessResult result = program.Run(refusal.arguments, refusal.input);
        std::string what = refusal.what;
        // Needs `started` too, so that a program that could not be run does not count as a
        // refusal.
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

// Literals that hold zero bytes: the array's own size counts, not the first zero.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    // N includes the literal's terminator, which is not part of the input: a zero byte and a line
    // feed make N = 3 and yield 2 bytes.
    return std::string(text, N - 1);
}

// Writes each 16-bit unit as two bytes, low byte first unless `bigEndian` is set: U+00E4 becomes
// E4 00, or 00 E4. No mark is added here; a row that wants one starts its text with U+FEFF, which
// comes out as FF FE or FE FF. Zeros inside the literal are kept, since N sets the length.
template <size_t N>
std::string Utf16(const wchar_t (&text)[N], bool bigEndian = false)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < N; ++i) {
        char low = static_cast<char>(text[i] & 0xFF);
        char high = static_cast<char>(text[i] >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

struct PipedPassword {
    const char* what;
    std::string input;
    const char* stored;  // nullptr: refused
    const char* reason;  // a refusal's standard error says this
};

// A password file may come from any editor: each row is the bytes of one such file on standard input.
void TestPipedEncodings(const Program& program)
{
    // Differs from each value a row stores, so a refusal that left it alone can be told from a run
    // that stored something.
    const std::string earlier = "Earlier-Password-7";
    // U+010A is 0A 01 in UTF-16LE: a line end for anyone who reads the bytes one by one.
    const char* const wideStored = "P\xC3\xA4ss \xC4\x8A \xF0\x9F\x94\x91";
    // wideStored is the UTF-16LE rows' first line in UTF-8: U+00E4 is C3 A4, U+010A is C4 8A, and
    // U+1F511, a surrogate pair in UTF-16, is the four bytes F0 9F 94 91. Without its mark,
    // UTF-16LE text starts 50 00, so the refusal rests on the zero byte. The cut row has 10 whole
    // bytes, mark included, and one more.
    const PipedPassword rows[] = {
        {"UTF-8 with LF", "P\xC3\xA4ss-1\n", "P\xC3\xA4ss-1", nullptr},
        {"UTF-8 with CR LF", "P\xC3\xA4ss-1\r\nsecond line\r\n", "P\xC3\xA4ss-1", nullptr},
        {"UTF-8 without a line end", "P\xC3\xA4ss-1", "P\xC3\xA4ss-1", nullptr},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFP\xC3\xA4ss-1\r\n", "P\xC3\xA4ss-1", nullptr},
        {"UTF-16LE with a byte-order mark and CR LF", Utf16(L"\xFEFFP\u00E4ss \u010A \U0001F511\r\nsecond\r\n"),
         wideStored, nullptr},
        {"UTF-16LE with a byte-order mark and LF", Utf16(L"\xFEFFP\u00E4ss \u010A \U0001F511\n"), wideStored, nullptr},
        {"UTF-16LE with a byte-order mark, no line end", Utf16(L"\xFEFFP\u00E4ss \u010A \U0001F511"), wideStored,
         nullptr},
        {"UTF-16LE without a byte-order mark", Utf16(L"Pass-16\r\n"), nullptr, "zero byte"},
        {"UTF-16BE with a byte-order mark", Utf16(L"\xFEFFPass-16\r\n", true), nullptr, "zero byte"},
        {"UTF-16BE without a byte-order mark", Utf16(L"Pass-16\r\n", true), nullptr, "zero byte"},
        {"a zero byte inside a UTF-8 line", Bytes("Pass\0word\n"), nullptr, "zero byte"},
        {"a zero byte alone", Bytes("\0\n"), nullptr, "zero byte"},
        {"UTF-16LE holding U+0000", Utf16(L"\xFEFFPass\0word\r\n"), nullptr, "zero"},
        {"UTF-16LE with a lone surrogate", Utf16(L"\xFEFFPass\xD800word\r\n"), nullptr, "not valid"},
        {"UTF-16LE cut inside a character", Utf16(L"\xFEFFPass") + "w", nullptr, "middle of a character"},
        {"only CR", "\r", nullptr, "empty"},
        {"only a UTF-8 byte-order mark and CR LF", "\xEF\xBB\xBF\r\n", nullptr, "empty"},
        {"only a UTF-8 byte-order mark", "\xEF\xBB\xBF", nullptr, "empty"},
        {"only a UTF-16LE byte-order mark", Utf16(L"\xFEFF"), nullptr, "empty"},
        {"only a UTF-16LE byte-order mark and CR LF", Utf16(L"\xFEFF\r\n"), nullptr, "empty"},
    };
    for (const PipedPassword& row : rows) {
        // Each row starts from the same stored password, written through the library; an accepted
        // row would otherwise leave its own value for the next one to be measured against.
        ForgetSettings();
        device_settings::WritePassword(SecretText(earlier));
        test::ProcessResult result = program.Run(L"--password", row.input);
        std::string what = row.what;
        if (row.stored) {
            CHECK_MSG(result.started && result.exitCode == 0 && result.err.empty(), what + ": accepted: " + result.err);
            CHECK_EQ_MSG(Password(), std::string(row.stored),
                         what + ": stored as exactly the UTF-8 bytes of the password");
        } else {
            CHECK_MSG(result.started && result.exitCode != 0, what + ": refused with a non-zero exit code");
            CHECK_MSG(Contains(result.err, "Dravik_Settings: ") && Contains(result.err, row.reason),
                      what + ": says why on standard error: " + result.err);
            CHECK_EQ_MSG(Password(), earlier, what + ": the earlier password stays");
        }
    }
    test::ProcessResult unmarked = program.Run(L"--password", Utf16(L"Pass-16\r\n"));
    CHECK_MSG(Contains(unmarked.err, "byte-order mark"), "a zero byte's refusal says UTF-16 needs its byte-order mark");
    ForgetSettings();
}

}  // namespace

// Calls --help first, because with a program that does not start the later checks would fail for
// the same reason. Each group begins with ForgetSettings, so none relies on another's leftovers,
// and the last one ends with it, so that no test password stays behind.
void TestDravikSettingsProgram(const std::wstring& path)
{
    Program program(path);
    test::ProcessResult help = program.Run(L"--help");
    CHECK_MSG(help.started && help.exitCode == 0 && Contains(help.out, "usage: Dravik_Settings"),
              "Dravik_Settings runs and prints its usage");
    if (!help.started)
        return;
    TestNothingStored(program);
    TestProvisioning(program);
    TestRefusals(program);
    TestPipedEncodings(program);
}
