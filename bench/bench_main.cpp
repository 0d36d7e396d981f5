// The benchmark program: the tool's own waits and memory, measured under Wine inside the test device's
// namespace. scripts/bench.sh runs it once per mode and sets its figures beside the references it times
// itself (OpenSSH's client, the commands run directly on the device).
// Usage: dravik_bench dialog|component|startup ROUNDS    dravik_bench session|lists
#include "bench/benchmarks.h"
#include "bench/measure.h"

#include <cstdlib>
#include <string>

namespace {

// A program of this build, by its path relative to this program's folder.
std::wstring BesideThisProgram(const wchar_t* relative)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    path = path.substr(0, path.find_last_of(L'\\') + 1) + relative;
    wchar_t full[MAX_PATH] = {};
    return ::GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr) ? std::wstring(full) : path;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const bench::Programs programs{ BesideThisProgram(L"..\\app\\Dravik_Orsany.exe"),
                                    BesideThisProgram(L"minimal_dialog.exe") };
    if (rounds < 1) {
        bench::Error("the number of rounds must be at least 1");
        return 2;
    }
    if (mode == "dialog")
        return bench::RunDialogTimings(rounds);
    if (mode == "component")
        return bench::RunComponentTimings(rounds);
    if (mode == "startup")
        return bench::RunStartupTimings(rounds, programs);
    if (mode == "session")
        return bench::RunToolSession(programs);
    if (mode == "lists")
        return bench::RunListTimings();
    bench::Error("usage: dravik_bench dialog|component|startup ROUNDS, or dravik_bench session|lists");
    return 2;
}
