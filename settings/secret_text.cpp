// The password passes through several strings on its way to the SSH component; each one wipes what it held.
#include "settings/device_settings.h"

#include <windows.h>

SecretText::SecretText(std::string text) : m_text(std::move(text)) {
    // A short text was copied out of the small-string buffer of the argument, not moved.
    text.resize(text.capacity());
    SecureZeroMemory(&text[0], text.size());
}

SecretText::~SecretText() {
    Wipe();
}

SecretText::SecretText(SecretText&& other) noexcept : m_text(std::move(other.m_text)) {
    other.Wipe();
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        Wipe();
        m_text = std::move(other.m_text);
        other.Wipe();
    }
    return *this;
}

void SecretText::Wipe() {
    // Over the whole capacity, not only the live characters: the buffer may still hold an older, longer text.
    m_text.resize(m_text.capacity());
    SecureZeroMemory(&m_text[0], m_text.size());
    m_text.clear();
}
