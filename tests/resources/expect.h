// Checks for the tables of expected resources: each failure line names the entry and field that differ.
#pragma once

#include "tests/resources/byte_reader.h"
#include "tests/support/check.h"

#include <cstdint>
#include <string>

// A style or flag word, shown in hexadecimal.
struct Bits {
    uint32_t value;
    bool operator==(const Bits& other) const { return value == other.value; }
};

inline std::string Show(long long v) { return std::to_string(v); }
inline std::string Show(const std::wstring& v) { return test::Printable(v); }
std::string Show(Bits v);
std::string Show(const NameOrOrdinal& v);

template <typename T>
void ExpectEqual(const char* file, int line, const std::string& what, const T& actual, const T& expected)
{
    bool ok = actual == expected;
    test::Record(ok, file, line, ok ? std::string() : what + ": got " + Show(actual) + ", expected " + Show(expected));
}

#define EXPECT_EQUAL(what, actual, expected) ExpectEqual(__FILE__, __LINE__, (what), (actual), (expected))
#define EXPECT_TRUE(what, condition) test::Record(static_cast<bool>(condition), __FILE__, __LINE__, (what))
