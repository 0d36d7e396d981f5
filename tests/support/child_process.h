// Runs a program as the user would from a shell and waits for its end, with its standard input fed from a
// string and its two outputs caught apart, so a test can tell what was printed where.
#pragma once

#include <string>

namespace test {

struct ProcessResult {
    bool started = false;
    unsigned long exitCode = 0;
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::wstring& commandLine, const std::string& input);

}  // namespace test
