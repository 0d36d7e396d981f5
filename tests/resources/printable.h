// How the resource checks' own values show in a failure line: flag words in hexadecimal, names as text or
// ordinal. Found by the checks through their argument types.
#pragma once

#include "tests/resources/byte_reader.h"
#include "tests/support/wide_text.h"

#include <cstdint>
#include <string>

// A style or flag word, shown in hexadecimal.
struct Bits {
    uint32_t value;
    bool operator==(const Bits& other) const { return value == other.value; }
};

std::string Printable(Bits v);
std::string Printable(const NameOrOrdinal& v);
