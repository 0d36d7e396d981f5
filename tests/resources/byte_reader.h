// Bounds-checked little-endian reading of resource data: a truncated or malformed resource makes the
// reader fail, and the checks report that instead of reading past the end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// A resource name field: absent (empty string), an ordinal after 0xFFFF, or a zero-terminated string.
struct NameOrOrdinal {
    bool isOrdinal = false;
    uint16_t ordinal = 0;
    std::wstring text;

    static NameOrOrdinal Ordinal(uint16_t value) { return { true, value, {} }; }
    static NameOrOrdinal Text(const std::wstring& value) { return { false, 0, value }; }
    bool operator==(const NameOrOrdinal& other) const
    {
        return isOrdinal == other.isOrdinal && ordinal == other.ordinal && text == other.text;
    }
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Ok() const { return m_ok; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_ok ? m_size - m_pos : 0; }

    uint8_t Byte() { return Need(1) ? m_data[m_pos++] : 0; }
    uint16_t Word()
    {
        if (!Need(2))
            return 0;
        uint16_t v = static_cast<uint16_t>(m_data[m_pos] | m_data[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }
    uint32_t Dword()
    {
        uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }
    int16_t Short() { return static_cast<int16_t>(Word()); }

    // Up to the terminating zero, which is consumed.
    std::wstring String()
    {
        std::wstring text;
        for (uint16_t c = Word(); m_ok && c != 0; c = Word())
            text.push_back(static_cast<wchar_t>(c));
        return text;
    }
    NameOrOrdinal NameOrOrdinalField()
    {
        uint16_t first = Word();
        if (first == 0xFFFF)
            return NameOrOrdinal::Ordinal(Word());
        std::wstring text;
        for (uint16_t c = first; m_ok && c != 0; c = Word())
            text.push_back(static_cast<wchar_t>(c));
        return NameOrOrdinal::Text(text);
    }

    void Skip(size_t count)
    {
        if (Need(count))
            m_pos += count;
    }
    // Offsets are counted from the start of the data, which resources keep 4-byte aligned. Padding may be
    // missing at the very end, so aligning never fails by itself; the next read past the end does.
    void AlignToDword()
    {
        if (m_ok)
            m_pos = std::min(m_size, (m_pos + 3) & ~size_t(3));
    }

private:
    bool Need(size_t count)
    {
        if (m_ok && m_size - m_pos < count)
            m_ok = false;
        return m_ok;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};
