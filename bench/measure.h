// How the benchmark program times and reports: milliseconds on the performance counter (Wine takes it from
// the monotonic clock), and one figure per output line for scripts/bench.sh to read.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

inline double NowMs()
{
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerMs;
}

// "sample NAME MS": one run of one measurement; the caller takes the median.
void Sample(const char* name, double ms);
// "value NAME NUMBER": a figure measured once.
void Value(const char* name, double number);
// "error TEXT": the run is not to be trusted; the program then ends with a non-zero code.
void Error(const std::string& text);

}  // namespace bench
