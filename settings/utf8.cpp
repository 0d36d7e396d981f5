// Strict conversions: a fingerprint or message that does not convert cleanly is refused, never altered.
#include "settings/utf8.h"

#include <windows.h>

namespace device_settings {

// Measures without writing. WC_ERR_INVALID_CHARS makes a lone surrogate fail instead of turning
// into U+FFFD. The length is explicit, so no terminator is counted: the single unit U+00E9 gives
// 2.
int Utf8Size(const wchar_t* text, size_t length)
{
    if (length == 0 || length > 0x7fffffff)
        return 0;
    int wideLength = static_cast<int>(length);
    int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, nullptr, 0, nullptr, nullptr);
    return size > 0 ? size : 0;
}

bool WriteUtf8(const wchar_t* text, size_t length, char* into, int size)
{
    if (length == 0 || length > 0x7fffffff || size <= 0)
        return false;
    int wideLength = static_cast<int>(length);
    // size has to be what Utf8Size gave for the same text; a larger buffer also yields false,
    // since the count written then differs.
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, into, size, nullptr, nullptr) == size;
}

std::string Utf8FromWide(const wchar_t* text, size_t length)
{
    std::string utf8(static_cast<size_t>(Utf8Size(text, length)), '\0');
    // Utf8Size gives 0 for both empty and invalid text, and then there is nothing to write.
    if (!utf8.empty() && !WriteUtf8(text, length, &utf8[0], static_cast<int>(utf8.size())))
        utf8.clear();
    return utf8;
}

std::wstring WideFromUtf8(const std::string& text)
{
    std::wstring wide;
    if (text.empty() || text.size() > 0x7fffffff)
        return wide;
    int utf8Length = static_cast<int>(text.size());
    // Counts UTF-16 units, not characters: the four bytes of U+1F600 give 2.
    int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), utf8Length, nullptr, 0);
    if (size <= 0)
        return wide;
    wide.resize(size);
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), utf8Length, &wide[0], size) != size) {
        wide.clear();
    }
    return wide;
}

}  // namespace device_settings
