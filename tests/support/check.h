// Checks for every test program: each failure prints where and what, and the last line is the summary that
// CTest's log and the CI read ("N passed, N failed"). Portable, so the SSH tests build natively too; wide
// text is shown through tests/support/wide_text.h.
#pragma once

#include <string>

namespace test {

struct Report {
    int passed = 0;
    int failed = 0;
};

Report& TheReport();

void Record(bool ok, const char* file, int line, const std::string& what);
// Prints the summary; the process's exit code.
int Finish();

// Values as a failure line shows them. A type of the tests' own gets its Printable in its own namespace.
std::string Printable(const std::string& v);
inline std::string Printable(const char* v) { return v ? Printable(std::string(v)) : "null"; }
inline std::string Printable(bool v) { return v ? "true" : "false"; }
template <typename T> std::string Printable(const T& v) { return std::to_string(v); }

}  // namespace test

#define CHECK(cond) test::Record(static_cast<bool>(cond), __FILE__, __LINE__, #cond)
// For a condition that does not say by itself which case failed or what it means.
#define CHECK_MSG(cond, what) test::Record(static_cast<bool>(cond), __FILE__, __LINE__, (what))
#define CHECK_EQ(actual, expected) CHECK_EQ_MSG(actual, expected, #actual " == " #expected)
#define CHECK_EQ_MSG(actual, expected, what)                                                           \
    do {                                                                                               \
        using test::Printable;                                                                         \
        const auto& a_ = (actual);                                                                     \
        const auto& e_ = (expected);                                                                   \
        bool ok_ = a_ == e_;                                                                           \
        test::Record(ok_, __FILE__, __LINE__,                                                          \
                     ok_ ? std::string()                                                               \
                         : std::string(what) + ": got " + Printable(a_) + ", expected " + Printable(e_)); \
    } while (0)
// Text that a call gives as a C string: a null result fails instead of being compared.
#define CHECK_TEXT(actual, expected)                                                                   \
    do {                                                                                               \
        const char* t_ = (actual);                                                                     \
        CHECK_EQ_MSG(std::string(t_ ? t_ : "(null)"), std::string(expected), #actual " == " #expected); \
    } while (0)
