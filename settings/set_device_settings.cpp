// Dravik_Settings: provisions the tool's two settings for the current Windows user, since neither is typed in
// the tool's dialog. The password is read from standard input only, never taken from the command line.
#include <windows.h>

#include <cwchar>
#include <string>

#include "settings/console_text.h"
#include "settings/device_settings.h"
#include "settings/password_input.h"
#include "settings/utf8.h"

namespace {

const char kUsage[]
    = "usage: Dravik_Settings [--host-key \"<fingerprint or ssh-keygen -l line>\"] [--password] [--show]\n"
      "  --host-key TEXT  set the device's expected host key: \"SHA256:...\" as ssh-keygen -l prints it, or\n"
      "                   that whole line, e.g. \"256 SHA256:... root@device (ED25519)\"\n"
      "  --password       set the password of root on the device, read from standard input\n"
      "                   (typed without echo on a console, or the first line of a pipe:\n"
      "                   UTF-8, or UTF-16 after its byte-order mark)\n"
      "  --show           show the expected host key and whether a password is stored\n";

// The options can be combined in one run. hostKey means something only with setHostKey, which
// stays true even when the given text trims down to nothing, so wmain still checks that text
// instead of passing over it.
struct Options {
    bool setHostKey = false;
    std::string hostKey;
    bool setPassword = false;
    bool show = false;
};

// The result is the process exit code, so wmain can report and leave in one statement. Errors go
// to standard error, which leaves standard output to the report of Show and the help text.
int Fail(const std::string& message)
{
    WriteText(STD_ERROR_HANDLE, "Dravik_Settings: " + message + "\n");
    return 1;
}

std::string Utf8Argument(const wchar_t* argument)
{
    return device_settings::Utf8FromWide(argument, std::wcslen(argument));
}

std::string Trimmed(const std::string& text)
{
    const char blanks[] = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // The last non-blank exists here because a first one was found. For " ab\n" first is 1 and the
    // last is 2, so 2 characters are kept.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Empty error: the options are fine.
std::string ParseOptions(int argc, wchar_t** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::wstring argument = argv[i];
        if (argument == L"--host-key") {
            if (i + 1 >= argc)
                return "--host-key needs the fingerprint or ssh-keygen -l line after it";
            options.setHostKey = true;
            // The increment steps over the value, so the loop does not take it for an option.
            // Whatever follows is the value, even if it starts with "--", and a repeated
            // --host-key keeps the last one.
            options.hostKey = Trimmed(Utf8Argument(argv[++i]));
        } else if (argument == L"--password") {
            options.setPassword = true;
            // Only another option may follow. Without this check a password typed here would reach
            // the unknown-argument branch below, which prints the argument back.
            if (i + 1 < argc && std::wcsncmp(argv[i + 1], L"--", 2) != 0) {
                return "--password takes no value: the password is read from standard input, never from the "
                       "command line";
            }
        } else if (argument == L"--show") {
            options.show = true;
        } else {
            return "unknown argument \"" + Utf8Argument(argv[i]) + "\"\n" + kUsage;
        }
    }
    if (!options.setHostKey && !options.setPassword && !options.show)
        return std::string("nothing to do\n") + kUsage;
    return std::string();
}

// Has to run before another API call replaces the thread's last error. In wmain it does: the
// message is built in full before Fail writes it.
std::string ErrorCode() { return " (error " + std::to_string(GetLastError()) + ")"; }

void Show()
{
    std::string text = device_settings::ReadExpectedHostKey();
    // Parsed afresh from the stored text, so a text that yields no fingerprint shows up as a host
    // key with fingerprint "none".
    ExpectedHostKey key = ExpectedHostKey::Parse(text);
    std::string report = "host key: " + (text.empty() ? std::string("not set") : text) + "\n";
    report += "fingerprint: " + (key.fingerprint.empty() ? std::string("none") : key.fingerprint) + "\n";
    report += "host-key algorithms asked for first: "
        + (key.preferredHostKeyAlgorithms.empty() ? std::string("none, the SSH component's own order")
                                                  : key.preferredHostKeyAlgorithms)
        + "\n";
    // Only emptiness is looked at. The temporary SecretText wipes its copy at the end of this
    // statement.
    report += std::string("password: ") + (device_settings::ReadPassword().empty() ? "not stored" : "stored") + "\n";
    WriteText(STD_OUTPUT_HANDLE, report);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // Help is recognized only as the sole argument; next to others, ParseOptions refuses it as
    // unknown.
    if (argc == 2 && (std::wcscmp(argv[1], L"--help") == 0 || std::wcscmp(argv[1], L"/?") == 0)) {
        WriteText(STD_OUTPUT_HANDLE, kUsage);
        return 0;
    }
    Options options;
    std::string error = ParseOptions(argc, argv, options);
    if (!error.empty())
        return Fail(error);

    // Everything is checked before anything is stored, so that a mistake changes no setting.
    if (options.setHostKey && ExpectedHostKey::Parse(options.hostKey).fingerprint.empty()) {
        return Fail("no host-key fingerprint in \"" + options.hostKey
                    + "\": expected \"SHA256:\" and 43 characters of base64, alone or as ssh-keygen -l prints it");
    }
    SecretText password;
    if (options.setPassword) {
        // Comes after the host-key check, so a bad fingerprint is refused before the user is
        // prompted or the pipe is read.
        if (!ReadPasswordFromInput(password, error))
            return Fail(error);
        // An empty line counts as a successful read: just Enter on the console, or a pipe that
        // starts with a line end, arrives here as empty text.
        if (password.empty())
            return Fail("the password is empty; nothing was stored");
    }

    // The host key goes first; if storing the password then fails, the new host key stays.
    if (options.setHostKey && !device_settings::WriteExpectedHostKey(options.hostKey)) {
        return Fail("cannot store the expected host key in the registry" + ErrorCode());
    }
    if (options.setPassword && !device_settings::WritePassword(password)) {
        return Fail("cannot store the password in the credential store" + ErrorCode());
    }
    // Runs after the writes, so the report reads back what this run has just stored.
    if (options.show)
        Show();
    return 0;
}
