#include "tests/support/check.h"

namespace test {

Report& TheReport()
{
    static Report report;
    return report;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    result.resize(result.size() - 1);
    return result;
}

void Record(bool ok, const char* file, int line, const std::string& what)
{
    if (ok) {
        ++TheReport().passed;
        return;
    }
    ++TheReport().failed;
    std::printf("FAILED %s:%d: %s\n", file, line, what.c_str());
    std::fflush(stdout);
}

int Finish()
{
    std::printf("%d passed, %d failed\n", TheReport().passed, TheReport().failed);
    std::fflush(stdout);
    return TheReport().failed == 0 ? 0 : 1;
}

}  // namespace test
