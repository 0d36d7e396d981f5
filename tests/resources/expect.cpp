/*
 * Formats values for failure messages: flags as eight hexadecimal digits, ordinals marked apart
 * from strings.
 */
#include "tests/resources/expect.h"

#include <cstdio>

std::string Show(Bits v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(v.value));
    return text;
}

std::string Show(const NameOrOrdinal& v)
{
    return v.isOrdinal ? "ordinal " + std::to_string(v.ordinal) : Show(v.text);
}
