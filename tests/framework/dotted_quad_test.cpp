// Which texts the IP-address control is also given as a number: exactly the dotted IPv4 addresses, with the
// fields in the order the control takes them. Anything else must be refused, so it goes by WM_SETTEXT alone.
#include "tests/support/check.h"
#include "tests/support/wide_text.h"
#include "framework/dotted_quad.h"

#include <commctrl.h>

#include <string>

namespace {

// The control's own packing of four fields.
DWORD Ip(int a, int b, int c, int d) { return static_cast<DWORD>(MAKEIPADDRESS(a, b, c, d)); }

}  // namespace

int main()
{
    struct Case {
        const wchar_t* text;
        bool accepted;
        DWORD address;
    };
    const DWORD kUntouched = 0xDEADBEEF;
    const Case cases[] = {
        { L"192.168.1.100", true, Ip(192, 168, 1, 100) },
        { L"127.0.0.1", true, Ip(127, 0, 0, 1) },
        { L"0.0.0.0", true, 0 },
        { L"255.255.255.255", true, 0xFFFFFFFF },
        { L"1.2.3.4", true, Ip(1, 2, 3, 4) },
        // Leading zeros are decimal, as the control's fields read them, within the three digits of a field.
        { L"010.001.000.099", true, Ip(10, 1, 0, 99) },
        { L"", false, kUntouched },
        { L"1.2.3", false, kUntouched },
        { L"1.2.3.4.5", false, kUntouched },
        { L"256.1.1.1", false, kUntouched },
        { L"1.1.1.256", false, kUntouched },
        { L"1.2.3.999", false, kUntouched },
        { L"x1.2.3.4", false, kUntouched },
        { L"1.2.3.4x", false, kUntouched },
        { L"-1.2.3.4", false, kUntouched },
        { L"+1.2.3.4", false, kUntouched },
        { L"1..2.3", false, kUntouched },
        { L"1.2..3.4", false, kUntouched },
        { L".1.2.3.4", false, kUntouched },
        { L"1.2.3.4.", false, kUntouched },
        { L"0001.2.3.4", false, kUntouched },
        { L"1.2.3.0004", false, kUntouched },
        { L" 1.2.3.4", false, kUntouched },
        { L"1.2.3.4 ", false, kUntouched },
        { L"1. 2.3.4", false, kUntouched },
        { L"1,2,3,4", false, kUntouched },
        { L"localhost", false, kUntouched },
        { L"\xFF11.2.3.4", false, kUntouched },  // a full-width digit one is no digit
    };
    for (const Case& c : cases) {
        DWORD address = kUntouched;
        bool accepted = ParseDottedQuad(c.text, &address);
        test::Record(accepted == c.accepted && address == c.address, __FILE__, __LINE__,
                     test::Printable(c.text) + (c.accepted ? " should give " + std::to_string(c.address)
                                                           : " should be refused") +
                         ", got " + (accepted ? std::to_string(address) : "a refusal"));
    }
    return test::Finish();
}
