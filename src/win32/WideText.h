// SPDX-License-Identifier: MIT
#pragma once

// Text as the wide Windows calls take it.

#include <windows.h>

#include <string>
#include <string_view>

namespace tarvel::win32 {

// UTF-16 (the decoded interface texts) as it is: wchar_t is 16 bits here.
inline std::wstring ToWide(std::u16string_view text) {
    return {text.begin(), text.end()};
}
// UTF-8 (exception messages, links) in UTF-16; a malformed byte becomes U+FFFD.
std::wstring FromUtf8(std::string_view bytes);
// UTF-16 in UTF-8.
std::string ToUtf8(std::wstring_view text);

}  // namespace tarvel::win32
