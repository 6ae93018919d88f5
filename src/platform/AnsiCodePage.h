// SPDX-License-Identifier: MIT
#pragma once

// The program's ANSI code page, Windows-1251, in plain C++: the version reader
// hands its texts out in it, as the 8-bit file-version calls do, and must work
// without Qt (it is also built into the fuzzer).

#include <string>
#include <string_view>

namespace tarvel::platform {

// The character that a Windows-1251 byte stands for; U+FFFD for 0x98, the one
// unassigned byte.
char16_t DecodeCp1251(unsigned char byte);

// UTF-16 text as Windows-1251 bytes; a character outside the code page, or an
// unpaired half of a surrogate pair, becomes '?', one per code point.
std::string EncodeCp1251(std::u16string_view text);

}  // namespace tarvel::platform
