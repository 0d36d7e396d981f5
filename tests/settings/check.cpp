// Failures are printed as they happen, so the log shows which case broke and not only how many.
#include "tests/settings/check.h"

#include <cstdio>

namespace {

int g_passed = 0;
int g_failed = 0;

}  // namespace

void Check(bool condition, const std::string& what) {
    if (condition) {
        ++g_passed;
    } else {
        ++g_failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

int Summary() {
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    std::fflush(stdout);
    return g_failed == 0 ? 0 : 1;
}
