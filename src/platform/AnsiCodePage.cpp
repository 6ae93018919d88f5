// SPDX-License-Identifier: MIT
#include "platform/AnsiCodePage.h"

#include "texts/Cp1251Table.h"

#include <cstddef>

namespace tarvel::platform {

namespace {

using cp1251::kFirstLetter;
using cp1251::kUpperHalf;

char EncodeOne(char16_t c) {
    const int byte = cp1251::ByteOf(c);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

char16_t DecodeCp1251(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    // Bytes 0xC0 to 0xFF map to consecutive characters, so 0xC5 gives kFirstLetter + 5 with no
    // table lookup.
    if (byte >= 0xC0) {
        return static_cast<char16_t>(kFirstLetter + (byte - 0xC0));
    }
    // Only 0x80 to 0xBF get here, so the index runs from 0 to 63.
    return kUpperHalf[byte - 0x80];
}

std::string EncodeCp1251(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound is tested before text[i + 1] is read; a high half ending the text goes to
        // EncodeOne by itself.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;  // one code point outside the code page: one '?'
            out += '?';
            continue;
        }
        out += EncodeOne(text[i]);
    }
    return out;
}

}  // namespace tarvel::platform
