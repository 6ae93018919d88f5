// SPDX-License-Identifier: MIT
#pragma once

// Compile-time conversion of UTF-8 string literals to Windows-1251 bytes, so
// that the Russian texts stay readable in the source while the program keeps
// them in the 8-bit code page it hands to the platform.

#include "texts/Cp1251Table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

namespace tarvel::cp1251 {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N]) { std::copy_n(text, N, bytes); }  // NOLINT
};

struct DecodedChar {
    char32_t code;
    std::size_t length;
};

constexpr DecodedChar DecodeUtf8(const char* bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const auto cont = [&](std::size_t i) {
        const auto b = static_cast<unsigned char>(bytes[at + i]);
        if ((b & 0xC0) != 0x80) {
            throw std::invalid_argument("malformed UTF-8");
        }
        return static_cast<char32_t>(b & 0x3F);
    };
    if ((lead & 0xE0) == 0xC0) {
        return {(static_cast<char32_t>(lead & 0x1F) << 6) | cont(1), 2};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {(static_cast<char32_t>(lead & 0x0F) << 12) | (cont(1) << 6) | cont(2), 3};
    }
    throw std::invalid_argument("character outside the Windows-1251 repertoire");
}

// A character outside the code page fails the build.
constexpr char EncodeChar(char32_t code) {
    const int byte = ByteOf(code);
    if (byte < 0) {
        throw std::invalid_argument("character outside the Windows-1251 repertoire");
    }
    return static_cast<char>(byte);
}

template <std::size_t N>
constexpr std::size_t EncodedLength(const Utf8Literal<N>& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; text.bytes[at] != '\0'; at += DecodeUtf8(text.bytes, at).length) {
        ++count;
    }
    return count;
}

template <Utf8Literal Text>
consteval auto Encode() {
    std::array<char, EncodedLength(Text) + 1> out{};
    std::size_t to = 0;
    for (std::size_t at = 0; Text.bytes[at] != '\0';) {
        const DecodedChar c = DecodeUtf8(Text.bytes, at);
        out[to++] = EncodeChar(c.code);
        at += c.length;
    }
    return out;
}

// NUL-terminated Windows-1251 bytes of a UTF-8 literal, with static storage.
template <Utf8Literal Text>
inline constexpr auto kBytes = Encode<Text>();

}  // namespace tarvel::cp1251
