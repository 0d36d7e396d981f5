/*
 * Formats flag words as 0x and eight uppercase hex digits, such as 0x0000003F, and names as an
 * ordinal or as text.
 */
#include "tests/resources/printable.h"

#include <cstdio>

std::string Printable(Bits v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(v.value));
    return text;
}

std::string Printable(const NameOrOrdinal& v)
{
    return v.isOrdinal ? "ordinal " + std::to_string(v.ordinal) : test::Printable(v.text);
}
