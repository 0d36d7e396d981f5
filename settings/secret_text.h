// The password passes through several buffers on its way from the user to the SSH component. This is the one
// place that wipes them: every buffer that holds a secret is one of these types, so no path, an exception
// included, frees a copy of it unwiped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Overwrites memory in a way the compiler may not drop as a dead store.
void WipeBytes(void* data, size_t size);

// Room for a secret on its way in: a line being typed or piped, a blob read from the credential store. Its size
// is fixed when it is made, so its contents never move and leave no copy behind.
template <typename Char>
class WipedBuffer {
public:
    explicit WipedBuffer(size_t size) : m_chars(size) {}
    ~WipedBuffer() { WipeBytes(m_chars.data(), m_chars.size() * sizeof(Char)); }
    WipedBuffer(const WipedBuffer&) = delete;
    WipedBuffer& operator=(const WipedBuffer&) = delete;

    Char* data() { return m_chars.data(); }
    size_t size() const { return m_chars.size(); }
    Char& operator[](size_t index) { return m_chars[index]; }

private:
    std::vector<Char> m_chars;
};

// A secret as UTF-8 text, the form the SSH component and the credential store take.
class SecretText {
public:
    SecretText() = default;
    // Takes the text over; a short text that had to be copied out of the argument is wiped there.
    explicit SecretText(std::string text);
    // The bytes unchanged.
    static SecretText FromBytes(const void* bytes, size_t size);
    // Empty when the text is not valid UTF-16 (a lone surrogate).
    static SecretText FromWide(const wchar_t* text, size_t length);

    ~SecretText();
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    const char* c_str() const { return m_text.c_str(); }
    bool empty() const { return m_text.empty(); }

private:
    void Wipe();
    std::string m_text;
};
