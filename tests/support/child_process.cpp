// Pipes for the standard handles; the programs run here print a few lines only, so reading one output to its
// end before the other cannot block the child.
#include "tests/support/child_process.h"

#include "win32/win32_owners.h"

#include <windows.h>

namespace test {

namespace {

// The child inherits one end, this process keeps the other.
bool MakePipe(HandlePtr& read, HandlePtr& write, bool childReads)
{
    SECURITY_ATTRIBUTES inherit = { sizeof(inherit), nullptr, TRUE };
    if (!::CreatePipe(OutParam(read), OutParam(write), &inherit, 0))
        return false;
    return ::SetHandleInformation(childReads ? write.get() : read.get(), HANDLE_FLAG_INHERIT, 0) != FALSE;
}

std::string ReadAll(HANDLE pipe)
{
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

}  // namespace

ProcessResult RunProcess(const std::wstring& commandLine, const std::string& input)
{
    ProcessResult result;
    HandlePtr inRead, inWrite, outRead, outWrite, errRead, errWrite;
    if (!MakePipe(inRead, inWrite, true) || !MakePipe(outRead, outWrite, false) || !MakePipe(errRead, errWrite, false))
        return result;

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead.get();
    startup.hStdOutput = outWrite.get();
    startup.hStdError = errWrite.get();
    PROCESS_INFORMATION info = {};
    std::wstring line = commandLine;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &info))
        return result;
    HandlePtr process(info.hProcess);
    HandlePtr thread(info.hThread);
    result.started = true;

    // Only the child may hold these ends now, or the reads below would never see the end of the output.
    inRead.reset();
    outWrite.reset();
    errWrite.reset();
    DWORD written = 0;
    if (!input.empty())
        ::WriteFile(inWrite.get(), input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    inWrite.reset();

    result.out = ReadAll(outRead.get());
    result.err = ReadAll(errRead.get());
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.get(), &code);
    result.exitCode = code;
    return result;
}

}  // namespace test
