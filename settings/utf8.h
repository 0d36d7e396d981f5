// The settings keep text as UTF-8, the form the SSH component takes, while the Windows API speaks UTF-16.
#pragma once

#include <string>

namespace device_settings {

// Both give an empty string for text that is not valid in its encoding. Not for secrets: SecretText converts
// those itself, into buffers that are wiped.
std::string Utf8FromWide(const wchar_t* text, size_t length);
std::wstring WideFromUtf8(const std::string& text);

}  // namespace device_settings
