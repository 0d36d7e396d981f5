// Reading the password so that it shows nowhere: no echo on a console, and every buffer that held it is wiped.
#include "settings/password_input.h"

#include <windows.h>

#include <cwchar>

#include "settings/console_text.h"
#include "settings/utf8.h"

namespace {

// Far beyond any real password, far below what the credential store takes (2560 bytes).
const size_t kMaxLength = 1024;

template <typename Char>
struct WipedBuffer {
    Char text[kMaxLength + 2] = {};
    static const size_t kSize = kMaxLength + 2;
    ~WipedBuffer() { SecureZeroMemory(text, sizeof text); }
};

// The console handler runs on a thread of its own, so what it restores has to be reachable from there.
HANDLE g_consoleInput = nullptr;
DWORD g_consoleMode = 0;

BOOL WINAPI RestoreEchoOnInterrupt(DWORD) {
    SetConsoleMode(g_consoleInput, g_consoleMode);
    return FALSE;  // then the default handler ends the process as usual
}

// Echo is off exactly as long as the password is being typed, also when Ctrl+C cuts the typing short.
class EchoOff {
public:
    EchoOff(HANDLE input, DWORD mode) : m_input(input), m_mode(mode) {
        g_consoleInput = input;
        g_consoleMode = mode;
        SetConsoleCtrlHandler(RestoreEchoOnInterrupt, TRUE);
        DWORD silent = (mode | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~ENABLE_ECHO_INPUT;
        m_active = SetConsoleMode(input, silent) != FALSE;
    }
    ~EchoOff() {
        SetConsoleMode(m_input, m_mode);
        SetConsoleCtrlHandler(RestoreEchoOnInterrupt, FALSE);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool active() const { return m_active; }

private:
    HANDLE m_input;
    DWORD m_mode;
    bool m_active = false;
};

size_t LineEnd(const wchar_t* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') return i;
    }
    return length;
}

bool ReadFromConsole(HANDLE input, DWORD mode, SecretText& password, std::string& error) {
    WriteText(STD_ERROR_HANDLE, "Password of root on the device: ");
    WipedBuffer<wchar_t> line;
    size_t length = 0;
    bool complete = false;
    bool tooLong = false;
    {
        EchoOff echoOff(input, mode);
        if (!echoOff.active()) {
            WriteText(STD_ERROR_HANDLE, "\n");
            error = "cannot turn off the echo of the console";
            return false;
        }
        WipedBuffer<wchar_t> overflow;
        while (!complete) {
            // A line too long is read to its end all the same: what is left in the console would otherwise
            // reach the shell as its next command line.
            wchar_t* into = tooLong ? overflow.text : line.text + length;
            DWORD room = static_cast<DWORD>(tooLong ? overflow.kSize : line.kSize - length);
            DWORD read = 0;
            if (!ReadConsoleW(input, into, room, &read, nullptr) || read == 0) break;
            complete = LineEnd(into, read) < read;
            if (!tooLong) length += read;
            if (!complete && length == line.kSize) tooLong = true;
        }
    }
    WriteText(STD_ERROR_HANDLE, "\n");  // the Enter key was not echoed either

    size_t end = LineEnd(line.text, length);
    if (tooLong || end > kMaxLength) {
        error = "the password is longer than 1024 characters";
        return false;
    }
    if (!complete && end == 0) {
        error = "no password was read";
        return false;
    }
    password = SecretText(device_settings::Utf8FromWide(line.text, end));
    if (end > 0 && password.empty()) {
        error = "the password is not valid Unicode text";
        return false;
    }
    return true;
}

bool ReadFromPipe(HANDLE input, SecretText& password, std::string& error) {
    WipedBuffer<char> line;
    size_t length = 0;
    char c = 0;
    DWORD read = 0;
    while (ReadFile(input, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
        if (length == kMaxLength + 1) {
            error = "the password is longer than 1024 bytes";
            return false;
        }
        line.text[length++] = c;
    }
    c = 0;
    if (length > 0 && line.text[length - 1] == '\r') --length;
    if (length > kMaxLength) {
        error = "the password is longer than 1024 bytes";
        return false;
    }
    std::string text;
    text.reserve(kMaxLength + 1);  // past the small-string buffer: the move below leaves no copy
    text.assign(line.text, length);
    password = SecretText(std::move(text));
    return true;
}

}  // namespace

bool ReadPasswordFromInput(SecretText& password, std::string& error) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || input == nullptr) {
        error = "there is no standard input to read the password from";
        return false;
    }
    DWORD mode = 0;
    if (GetConsoleMode(input, &mode)) return ReadFromConsole(input, mode, password, error);
    return ReadFromPipe(input, password, error);
}
