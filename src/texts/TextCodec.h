// SPDX-License-Identifier: MIT
#pragma once

// The one run-time conversion between the program's 8-bit texts
// (Windows-1251) and the text a desktop shows, on the table the build
// checks the interface texts against (texts/Cp1251Table.h). Plain C++.

#include <string>
#include <string_view>

namespace tarvel {

// The character a Windows-1251 byte stands for; U+FFFD for 0x98, the one
// unassigned byte.
char16_t Cp1251ToChar(unsigned char byte);

// Windows-1251 bytes as UTF-16, one character per byte.
std::u16string Cp1251ToUtf16(std::string_view bytes);

// UTF-16 as Windows-1251 bytes; a character outside the code page, or an
// unpaired half of a surrogate pair, becomes '?', one per code point.
std::string Utf16ToCp1251(std::u16string_view text);

// UTF-16 as UTF-8; an unpaired half of a surrogate pair becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace tarvel
