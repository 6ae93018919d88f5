// SPDX-License-Identifier: MIT
#pragma once

// Text as the wide Windows calls take it.

#include <windows.h>

#include <string>
#include <string_view>

namespace tarvel::win32 {

// Windows-1251 bytes (the interface texts) in UTF-16, converted once per text.
std::wstring FromCp1251(std::string_view bytes);
// UTF-8 (exception messages, links) in UTF-16; a malformed byte becomes U+FFFD.
std::wstring FromUtf8(std::string_view bytes);
// UTF-16 in UTF-8.
std::string ToUtf8(std::wstring_view text);

}  // namespace tarvel::win32
