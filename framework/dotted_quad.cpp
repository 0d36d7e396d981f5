/*
 * Builds the address one field at a time and stores it only after the whole text has passed.
 */
#include "dotted_quad.h"

bool ParseDottedQuad(const wchar_t* text, DWORD* address)
{
    DWORD value = 0;
    int fields = 0;
    const wchar_t* p = text;
    while (fields < 4) {
        if (*p < L'0' || *p > L'9')
            return false;
        unsigned field = 0;
        int digits = 0;
        // Stopping at the fourth digit lets the check below refuse long runs before field can
        // overflow.
        while (*p >= L'0' && *p <= L'9' && digits < 4) {
            field = field * 10 + static_cast<unsigned>(*p++ - L'0');
            ++digits;
        }
        if (digits > 3 || field > 255)
            return false;
        // Earlier fields move up a byte: 192 then 168 gives 0xC0A8.
        value = (value << 8) | field;
        ++fields;
        if (fields < 4 && *p++ != L'.')
            return false;
    }
    if (*p != L'\0')
        return false;
    *address = value;
    return true;
}
