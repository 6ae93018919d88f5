// SPDX-License-Identifier: MIT
#include "win32/WideText.h"

#include <climits>

namespace tarvel::win32 {

namespace {

// Converts text between UTF-8 and UTF-16 in two passes, one to measure and one to fill a string of
// that size; a failed measurement gives an empty string.
std::wstring Widened(UINT codePage, std::string_view bytes) {
    // The Windows call takes an int length and fails on zero.
    if (bytes.empty() || bytes.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(bytes.size());
    const int wide = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0) {
        MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), wide);
    }
    return text;
}

}  // namespace

std::wstring FromUtf8(std::string_view bytes) {
    return Widened(CP_UTF8, bytes);
}

std::string ToUtf8(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // With an explicit length no terminating null is counted: a lone U+20AC gives 3, the exact
    // size of the result.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    }
    return bytes;
}

}  // namespace tarvel::win32
