// The settings tests count their checks and end with one summary line that CTest's log shows at a glance.
#pragma once

#include <string>

void Check(bool condition, const std::string& what);

// Prints "N passed, N failed" as the last line; the exit code for the test program.
int Summary();
