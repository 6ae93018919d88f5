// SPDX-License-Identifier: MIT
#include "texts/TextCodec.h"

#include "texts/Cp1251Table.h"

#include <cstddef>

namespace tarvel {

namespace {

// Converts text between Windows-1251, UTF-16 and UTF-8 one character at a time, without ever
// failing: what cannot be expressed is replaced. Both Windows-1251 directions rest on the shared
// code page table, and both readers of UTF-16 use the surrogate tests to take a valid pair as one
// character.
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Expects a code up to U+10FFFF that is no surrogate; Utf16ToUtf8 sees to both. U+0416 takes the
// two-byte branch: 0xC0 | 0x10 and 0x80 | 0x16 give D0 96.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

char16_t Cp1251ToChar(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        // 0xC6 is 6 past 0xC0, so it gives U+0410 + 6 = U+0416.
        return static_cast<char16_t>(cp1251::kFirstLetter + (byte - 0xC0));
    }
    return cp1251::kUpperHalf[byte - 0x80U];
}

std::u16string Cp1251ToUtf16(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text += Cp1251ToChar(static_cast<unsigned char>(byte));
    }
    return text;
}

std::string Utf16ToCp1251(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the next unit is read, so a high half at the very end falls
        // through to ByteOf, which has no byte for it.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;  // one code point outside the code page: one '?'
            out += '?';
            continue;
        }
        const int byte = cp1251::ByteOf(text[i]);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries 10 bits above 0x10000: D83C DCA1 gives 0x10000 + 0xF000 + 0xA1 =
            // U+1F0A1.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00U));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace tarvel
