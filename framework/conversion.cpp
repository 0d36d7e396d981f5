/*
 * Measures the converted text first, then writes it to the inline buffer or, if too long, to the
 * heap.
 */
#include "conversion.h"

#include <new>

CW2A::CW2A(LPCWSTR text, UINT codePage)
{
    m_inline[0] = '\0';
    if (!text)
        return;
    // The length -1 makes the size include the terminator, so 127 single-byte characters still fit
    // inline.
    int size = ::WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    if (size > kInlineBytes) {
        m_heap.reset(new char[static_cast<size_t>(size)]);
        m_text = m_heap.get();
    }
    ::WideCharToMultiByte(codePage, 0, text, -1, m_text, size, nullptr, nullptr);
}
