// Reading the password so that it shows nowhere: no echo on a console, and every buffer that held it is wiped.
#include "settings/password_input.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "settings/console_text.h"

namespace {

// Far beyond any real password, far below what the credential store takes (2560 bytes).
const size_t kMaxLength = 1024;
// Room for a line of the longest password, its line end, and one more to tell when it is longer.
const size_t kLineRoom = kMaxLength + 2;

const char kTooLong[] = "the password is longer than 1024 characters";
const char kUtf8Mark[] = "\xEF\xBB\xBF";

// The console handler runs on a thread of its own, so what it restores has to be reachable from there.
HANDLE g_consoleInput = nullptr;
DWORD g_consoleMode = 0;

BOOL WINAPI RestoreEchoOnInterrupt(DWORD)
{
    SetConsoleMode(g_consoleInput, g_consoleMode);
    return FALSE;  // then the default handler ends the process as usual
}

// Echo is off exactly as long as the password is being typed, also when Ctrl+C cuts the typing short.
class EchoOff {
public:
    EchoOff(HANDLE input, DWORD mode) : m_input(input), m_mode(mode)
    {
        g_consoleInput = input;
        g_consoleMode = mode;
        SetConsoleCtrlHandler(RestoreEchoOnInterrupt, TRUE);
        DWORD silent = (mode | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~ENABLE_ECHO_INPUT;
        m_active = SetConsoleMode(input, silent) != FALSE;
    }
    ~EchoOff()
    {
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

size_t LineEnd(const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == L'\r' || text[i] == L'\n')
            return i;
    }
    return length;
}

// Typed or piped UTF-16 text, without its line end: converted, or refused with the reason in error.
bool PasswordFromWide(const wchar_t* text, size_t length, SecretText& password, std::string& error)
{
    if (length > kMaxLength) {
        error = kTooLong;
        return false;
    }
    if (std::find(text, text + length, L'\0') != text + length) {
        error = "the password holds a zero character (U+0000)";
        return false;
    }
    password = SecretText::FromWide(text, length);
    if (length > 0 && password.empty()) {
        error = "the password is not valid Unicode text";
        return false;
    }
    return true;
}

bool ReadFromConsole(HANDLE input, DWORD mode, SecretText& password, std::string& error)
{
    WriteText(STD_ERROR_HANDLE, "Password of root on the device: ");
    WipedBuffer<wchar_t> line(kLineRoom);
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
        WipedBuffer<wchar_t> overflow(kLineRoom);
        while (!complete) {
            // A line too long is read to its end all the same: what is left in the console would otherwise
            // reach the shell as its next command line.
            wchar_t* into = tooLong ? overflow.data() : line.data() + length;
            DWORD room = static_cast<DWORD>(tooLong ? overflow.size() : line.size() - length);
            DWORD read = 0;
            if (!ReadConsoleW(input, into, room, &read, nullptr) || read == 0)
                break;
            complete = LineEnd(into, read) < read;
            if (!tooLong)
                length += read;
            if (!complete && length == line.size())
                tooLong = true;
        }
    }
    WriteText(STD_ERROR_HANDLE, "\n");  // the Enter key was not echoed either

    if (tooLong) {
        error = kTooLong;
        return false;
    }
    size_t end = LineEnd(line.data(), length);
    if (!complete && end == 0) {
        error = "no password was read";
        return false;
    }
    return PasswordFromWide(line.data(), end, password, error);
}

// Up to size bytes, fewer only where the input ends; a pipe may hand over less than was asked for.
size_t ReadBytes(HANDLE input, void* into, size_t size)
{
    size_t total = 0;
    DWORD read = 0;
    while (total < size
           && ReadFile(input, static_cast<char*>(into) + total, static_cast<DWORD>(size - total), &read, nullptr)
           && read > 0) {
        total += read;
    }
    return total;
}

// What Windows tools write as "Unicode": read in two-byte units, so that the line end is 0D 00 0A 00 and a
// 0A byte inside a character ends nothing.
bool ReadUtf16FromPipe(HANDLE input, SecretText& password, std::string& error)
{
    WipedBuffer<wchar_t> line(kLineRoom);
    size_t length = 0;
    size_t read = 0;
    while (length < line.size() && (read = ReadBytes(input, &line[length], sizeof(wchar_t))) == sizeof(wchar_t)
           && line[length] != L'\n') {
        ++length;
    }
    if (read == 1) {
        error = "the UTF-16 input ends in the middle of a character";
        return false;
    }
    if (length > 0 && line[length - 1] == L'\r')
        --length;
    return PasswordFromWide(line.data(), length, password, error);
}

// One line, bytes unchanged; after a UTF-16 byte-order mark, UTF-16 text instead.
bool ReadFromPipe(HANDLE input, SecretText& password, std::string& error)
{
    // A UTF-8 byte-order mark and a CR may come with the longest password.
    WipedBuffer<char> line(kLineRoom + 3);
    size_t length = 0;
    while (length < line.size() && ReadBytes(input, &line[length], 1) == 1 && line[length] != '\n') {
        ++length;
        if (length == 2 && line[0] == '\xFF' && line[1] == '\xFE')
            return ReadUtf16FromPipe(input, password, error);
    }
    size_t start = length >= 3 && std::memcmp(line.data(), kUtf8Mark, 3) == 0 ? 3 : 0;
    size_t end = length;
    if (end > start && line[end - 1] == '\r')
        --end;
    if (end - start > kMaxLength) {
        error = "the password is longer than 1024 bytes";
        return false;
    }
    // A zero byte means UTF-16 without its mark, or no text at all; the password would be stored cut at it.
    if (std::memchr(line.data() + start, 0, end - start)) {
        error = "the input holds a zero byte; UTF-16 input is read only with its byte-order mark (FF FE)";
        return false;
    }
    password = SecretText::FromBytes(line.data() + start, end - start);
    return true;
}

}  // namespace

bool ReadPasswordFromInput(SecretText& password, std::string& error)
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || input == nullptr) {
        error = "there is no standard input to read the password from";
        return false;
    }
    DWORD mode = 0;
    if (GetConsoleMode(input, &mode))
        return ReadFromConsole(input, mode, password, error);
    return ReadFromPipe(input, password, error);
}
