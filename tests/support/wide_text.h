// Wide text in the checks of the Windows test programs: shown as UTF-8 in a failure line.
#pragma once

#include "tests/support/check.h"

#include <string>

namespace test {

std::string Utf8(const std::wstring& text);
inline std::string Printable(const std::wstring& v) { return Printable(Utf8(v)); }
inline std::string Printable(const wchar_t* v) { return v ? Printable(std::wstring(v)) : "null"; }

}  // namespace test
