/*
 * Converts UTF-16 to UTF-8 by measuring first, then writing.
 */
#include "tests/support/wide_text.h"

#include <windows.h>

namespace test {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    // The -1 length counts the terminating null: L"ab" measures 3, leaving 2 here.
    result.resize(result.size() - 1);
    return result;
}

}  // namespace test
