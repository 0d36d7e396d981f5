// Failures are printed as they happen, so the log shows which case broke and not only how many.
#include "tests/support/check.h"

#include <cstdio>

namespace {

// A test that hangs is ended by CTest's time-out; unbuffered, its output still shows how far it got.
const int kUnbufferedOutput = std::setvbuf(stdout, nullptr, _IONBF, 0);

} // namespace

namespace test {

Report& TheReport()
{
    static Report report;
    return report;
}

void Record(bool ok, const char* file, int line, const std::string& what)
{
    if (ok) {
        ++TheReport().passed;
        return;
    }
    ++TheReport().failed;
    std::printf("FAILED %s:%d: %s\n", file, line, what.c_str());
}

int Finish()
{
    std::printf("%d passed, %d failed\n", TheReport().passed, TheReport().failed);
    return TheReport().failed == 0 ? 0 : 1;
}

// Long answers are cut and line ends spelled out, so that one failure stays one line of the log.
std::string Printable(const std::string& v)
{
    std::string value = v.size() > 200 ? v.substr(0, 200) + "...(" + std::to_string(v.size()) + " bytes)" : v;
    std::string shown = "\"";
    for (char c : value) {
        if (c == '\n')
            shown += "\\n";
        else
            shown += c;
    }
    return shown + "\"";
}

}  // namespace test
