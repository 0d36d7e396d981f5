// A string frees its older block unwiped when it grows, and copies a short text instead of moving it; so a
// secret's buffer is sized before the secret goes in, and every buffer the secret leaves is wiped.
#include "settings/secret_text.h"

#include <windows.h>

#include "settings/utf8.h"

void WipeBytes(void* data, size_t size)
{
    if (data && size > 0)
        SecureZeroMemory(data, size);
}

namespace {

// Over the whole capacity, not only the live characters: the buffer may still hold an older, longer text.
void WipeString(std::string& text)
{
    text.resize(text.capacity());
    WipeBytes(&text[0], text.size());
    text.clear();
}

}  // namespace

SecretText::SecretText(std::string text) : m_text(std::move(text))
{
    // A short text was copied out of the small-string buffer of the argument, not moved.
    WipeString(text);
}

SecretText SecretText::FromBytes(const void* bytes, size_t size)
{
    SecretText secret;
    secret.m_text.assign(static_cast<const char*>(bytes), size);
    return secret;
}

SecretText SecretText::FromWide(const wchar_t* text, size_t length)
{
    SecretText secret;
    const int size = device_settings::Utf8Size(text, length);
    if (size == 0)
        return secret;
    secret.m_text.resize(static_cast<size_t>(size));
    if (!device_settings::WriteUtf8(text, length, &secret.m_text[0], size))
        secret.Wipe();
    return secret;
}

SecretText::~SecretText() { Wipe(); }

SecretText::SecretText(SecretText&& other) noexcept : m_text(std::move(other.m_text)) { other.Wipe(); }

SecretText& SecretText::operator=(SecretText&& other) noexcept
{
    if (this != &other) {
        Wipe();
        m_text = std::move(other.m_text);
        other.Wipe();
    }
    return *this;
}

void SecretText::Wipe() { WipeString(m_text); }
