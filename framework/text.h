// The framework's string class: wide text for everything the dialogs show and log, 8-bit text for what goes
// to the network. Conversions between the two use the thread's ANSI code page, as Windows' own "A" functions do.
#pragma once

#include <windows.h>

#include <string>

template <typename CharT>
class CStringT {
public:
    using PCXSTR = const CharT*;

    CStringT() = default;
    CStringT(PCXSTR text) : m_text(text ? text : empty()) {}
    CStringT(PCXSTR text, int length) : m_text(text, static_cast<size_t>(length)) {}

    // Construction from the other character width converts in the thread's ANSI code page.
    template <typename OtherT, typename = std::enable_if_t<!std::is_same_v<OtherT, CharT>>>
    explicit CStringT(const OtherT* text) : m_text(Convert(text)) {}
    template <typename OtherT, typename = std::enable_if_t<!std::is_same_v<OtherT, CharT>>>
    explicit CStringT(const CStringT<OtherT>& other) : m_text(Convert(other.GetString())) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    PCXSTR GetString() const { return m_text.c_str(); }
    operator PCXSTR() const { return m_text.c_str(); }
    const std::basic_string<CharT>& str() const { return m_text; }

    CStringT& operator=(PCXSTR text) { m_text = text ? text : empty(); return *this; }
    CStringT& operator+=(const CStringT& other) { m_text += other.m_text; return *this; }
    CStringT& operator+=(PCXSTR text) { if (text) m_text += text; return *this; }

    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, PCXSTR b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(PCXSTR a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.m_text == (b ? b : empty()); }

    // Loads a string resource of the program's module into a wide string; FALSE (and an empty string) when
    // there is none.
    BOOL LoadStringW(UINT id);

private:
    static PCXSTR empty();
    static std::basic_string<CharT> Convert(const char* text);
    static std::basic_string<CharT> Convert(const wchar_t* text);

    std::basic_string<CharT> m_text;
};

using CString = CStringT<wchar_t>;
using CStringA = CStringT<char>;
