#include "bench/measure.h"

#include <cstdio>

namespace bench {

// Flushed at once: the reader sees how far a run got even when it hangs later.
void Sample(const char* name, double ms)
{
    std::printf("sample %s %.3f\n", name, ms);
    std::fflush(stdout);
}

void Value(const char* name, double number)
{
    std::printf("value %s %.3f\n", name, number);
    std::fflush(stdout);
}

void Error(const std::string& text)
{
    std::printf("error %s\n", text.c_str());
    std::fflush(stdout);
}

}  // namespace bench
