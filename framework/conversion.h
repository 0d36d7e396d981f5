// CW2A: a short-lived 8-bit copy of wide text in a chosen code page. Short texts, such as the commands sent to
// the device, stay in an inline buffer; longer ones take the heap.
#pragma once

#include <windows.h>

#include <memory>

class CW2A {
public:
    static constexpr int kInlineBytes = 128;

    explicit CW2A(LPCWSTR text, UINT codePage = CP_THREAD_ACP);
    CW2A(const CW2A&) = delete;
    CW2A& operator=(const CW2A&) = delete;

    operator LPSTR() const { return m_text; }

private:
    char m_inline[kInlineBytes];
    std::unique_ptr<char[]> m_heap;
    char* m_text = m_inline;
};
