// The settings keep text as UTF-8, the form the SSH component takes, while the Windows API speaks UTF-16.
#pragma once

#include <string>

namespace device_settings {

// Both give an empty string for text that is not valid in its encoding.
std::string Utf8FromWide(const wchar_t* text, size_t length);
std::wstring WideFromUtf8(const std::string& text);

// The two steps of Utf8FromWide, for a caller that owns the buffer (SecretText sizes a secret's before it
// goes in). Utf8Size is 0 for empty text and for text that is not valid UTF-16; WriteUtf8 fills exactly
// size bytes and is false when it cannot.
int Utf8Size(const wchar_t* text, size_t length);
bool WriteUtf8(const wchar_t* text, size_t length, char* into, int size);

}  // namespace device_settings
