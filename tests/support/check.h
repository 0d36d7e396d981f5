// Checks for the test programs: each failure prints where and what, and the last line is the summary that
// CTest's log shows ("N passed, N failed").
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace test {

struct Report {
    int passed = 0;
    int failed = 0;
};

Report& TheReport();
std::string Utf8(const std::wstring& text);
inline std::string Printable(const std::wstring& v) { return "\"" + Utf8(v) + "\""; }
inline std::string Printable(const wchar_t* v) { return v ? Printable(std::wstring(v)) : "null"; }
inline std::string Printable(const std::string& v) { return "\"" + v + "\""; }
inline std::string Printable(const char* v) { return v ? Printable(std::string(v)) : "null"; }
inline std::string Printable(bool v) { return v ? "true" : "false"; }
template <typename T> std::string Printable(const T& v) { return std::to_string(v); }

void Record(bool ok, const char* file, int line, const std::string& what);
// Prints the summary; the process's exit code.
int Finish();

}  // namespace test

#define CHECK(cond) test::Record(static_cast<bool>(cond), __FILE__, __LINE__, #cond)
#define CHECK_EQ(actual, expected)                                                                      \
    do {                                                                                               \
        const auto& a_ = (actual);                                                                     \
        const auto& e_ = (expected);                                                                   \
        bool ok_ = a_ == e_;                                                                           \
        test::Record(ok_, __FILE__, __LINE__,                                                          \
                     ok_ ? std::string() : std::string(#actual " == " #expected ": got ") +            \
                                               test::Printable(a_) + ", expected " + test::Printable(e_)); \
    } while (0)
