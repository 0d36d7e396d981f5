// The measurements of the benchmark program, one per command-line mode. Each prints its figures through
// measure.h and returns the program's exit code.
#pragma once

#include <string>

namespace bench {

// The programs measured from outside, as full Windows paths.
struct Programs {
    std::wstring tool;     // Dravik_Orsany.exe
    std::wstring minimal;  // the minimal dialog program
};

// Connect, Read and Write on the real main dialog, in this process.
int RunDialogTimings(int rounds);
// The SSH component's calls one by one, the way the dialog makes them.
int RunComponentTimings(int rounds);
// Start-up of the tool beside the minimal dialog and beside an empty process start.
int RunStartupTimings(int rounds, const Programs& programs);
// The tool driven from outside through one whole session, for its peak memory.
int RunToolSession(const Programs& programs);
// Wine's own list boxes, without the tool: the cost of the time-zone fill and of a log line.
int RunListTimings();

}  // namespace bench
