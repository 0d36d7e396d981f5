/*
 * Lets Windows test programs running under Wine work with the Unix test device: they read its logs
 * through drive Z:, run its control script and start the settings program. To check what an action
 * logs, take LogSize first, act, then pass that offset to WaitForLog or LogSince, so that earlier
 * lines do not match. Logs are named by the environment variable that holds their path.
 */
#include "tests/support/test_device.h"

#include "tests/support/child_process.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool DeviceAvailable() { return !Env("DEVICE_STATE_DIR").empty(); }

std::wstring WindowsPath(const std::string& unixPath)
{
    std::wstring path = L"Z:";
    // "/tmp/a" becomes "Z:\tmp\a". Going through unsigned char keeps bytes above 0x7F from being
    // sign-extended.
    for (char c : unixPath)
        path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return path;
}

size_t LogSize(const char* logVariable)
{
    // Opened at its end, so the position is the size; a log that cannot be opened counts as empty.
    std::ifstream log(WindowsPath(Env(logVariable)).c_str(), std::ios::binary | std::ios::ate);
    return log ? static_cast<size_t>(log.tellg()) : 0;
}

std::string LogSince(const char* logVariable, size_t offset)
{
    std::ifstream log(WindowsPath(Env(logVariable)).c_str(), std::ios::binary);
    std::stringstream text;
    text << log.rdbuf();
    std::string all = text.str();
    // An offset at or past the end gives an empty string, as when nothing has been logged since.
    return offset < all.size() ? all.substr(offset) : std::string();
}

size_t Count(const std::string& haystack, const std::string& needle)
{
    size_t count = 0;
    // Matches do not overlap: "aa" is found once in "aaa". The needle must not be empty, since the
    // search advances by its length.
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
        ++count;
    return count;
}

bool WaitForLog(const char* logVariable, size_t offset, const std::string& needle, unsigned limitMs)
{
    DWORD start = ::GetTickCount();
    // The log is searched before the time is checked, so even a limit of 0 looks once.
    while (LogSince(logVariable, offset).find(needle) == std::string::npos) {
        if (::GetTickCount() - start > limitMs)
            return false;
        ::Sleep(50);
    }
    return true;
}

int DeviceCtl(const std::string& arguments, std::string* output)
{
    // The control script is a Unix program: Wine's start command runs it. A small script file carries the
    // arguments and catches the output, which start does not pass back.
    static int run = 0;
    // The process id separates test programs running at the same time, the counter the calls
    // within one.
    std::string base = Env("DEVICE_STATE_DIR") + "/ctl-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++run);
    // Wine gives a finished process's id to later ones, so an earlier test may have left files of this name.
    const char* const kinds[] = { ".sh", ".out", ".rc" };
    auto removeFiles = [&] {
        for (const char* kind : kinds)
            ::DeleteFileW(WindowsPath(base + kind).c_str());
    };
    removeFiles();
    {
        // Binary mode keeps plain \n line ends, as a \r would become part of the shell's commands.
        // The enclosing block closes the file before it is run.
        std::ofstream script(WindowsPath(base + ".sh").c_str(), std::ios::binary);
        // The exit code is written under another name and then renamed, so the loop below cannot
        // read a half-written file.
        script << "\"" << Env("DEVICE_CTL") << "\" " << arguments << " >\"" << base << ".out\" 2>&1\n"
               << "echo $? >\"" << base << ".rc.new\" && mv \"" << base << ".rc.new\" \"" << base << ".rc\"\n";
    }
    std::wstring unixScript(base.begin(), base.end());
    RunProcess(L"cmd /c start /unix /bin/sh " + unixScript + L".sh", "");
    // start does not wait for a Unix program: the script's last act is writing its exit code.
    int code = -1;
    // Polls for up to 15 seconds; if no exit code turns up, the result stays -1.
    for (DWORD began = ::GetTickCount(); ::GetTickCount() - began < 15000; ::Sleep(20)) {
        std::ifstream rc(WindowsPath(base + ".rc").c_str());
        if (rc >> code)
            break;
    }
    if (output) {
        // The exit code is written after the command has ended, so once it has been read the
        // output is complete.
        std::ifstream out(WindowsPath(base + ".out").c_str(), std::ios::binary);
        std::stringstream text;
        text << out.rdbuf();
        *output = text.str();
    }
    removeFiles();
    return code;
}

bool ProvisionSettings(const std::string& hostKey, const std::string& password)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self);
    dir = dir.substr(0, dir.find_last_of(L'\\'));
    // Found relative to the test program's own directory, so the current directory does not
    // matter.
    std::wstring program = L"\"" + dir + L"\\..\\settings\\Dravik_Settings.exe\"";
    std::wstring key(hostKey.begin(), hostKey.end());
    // The password goes in through standard input, which keeps it out of the command line; the
    // line end completes it.
    ProcessResult result = RunProcess(program + L" --host-key \"" + key + L"\" --password", password + "\n");
    return result.started && result.exitCode == 0;
}

}  // namespace test
