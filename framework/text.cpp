/*
 * Supplies the parts of CStringT that depend on character width. The Convert overloads copy text
 * of the same width and pass the other width to Narrow or Widen, which ask the system for the size
 * before converting. Null gives an empty string in each overload.
 */
#include "text.h"

#include "module_state.h"

namespace {

std::string Narrow(const wchar_t* text)
{
    if (!text || !*text)
        return {};
    int size = ::WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size : 1), '\0');
    ::WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, result.data(), size, nullptr, nullptr);
    // The length of -1 makes the size include the terminator: "abc" reports 4, and the extra
    // character is dropped here. A failed size query leaves one character, so the result is empty.
    result.resize(result.size() - 1);
    return result;
}

std::wstring Widen(const char* text)
{
    if (!text || !*text)
        return {};
    int size = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    std::wstring result(static_cast<size_t>(size > 0 ? size : 1), L'\0');
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, result.data(), size);
    result.resize(result.size() - 1);
    return result;
}

} // namespace

template <> const char* CStringT<char>::empty() { return ""; }
template <> const wchar_t* CStringT<wchar_t>::empty() { return L""; }

template <> std::string CStringT<char>::Convert(const char* text) { return text ? text : ""; }
template <> std::string CStringT<char>::Convert(const wchar_t* text) { return Narrow(text); }
template <> std::wstring CStringT<wchar_t>::Convert(const char* text) { return Widen(text); }
template <> std::wstring CStringT<wchar_t>::Convert(const wchar_t* text) { return text ? text : L""; }

template <> BOOL CStringT<wchar_t>::LoadStringW(UINT id)
{
    // With a zero buffer size LoadStringW hands back a pointer into the resource itself.
    const wchar_t* resource = nullptr;
    int length = ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || !resource) {
        m_text.clear();
        return FALSE;
    }
    // Resource strings are not null-terminated, so the returned length must bound the copy.
    m_text.assign(resource, static_cast<size_t>(length));
    return TRUE;
}
