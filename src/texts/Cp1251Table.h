// SPDX-License-Identifier: MIT
#pragma once

// The Windows-1251 code page, once: the compile-time texts and the version
// reader's run-time conversion both read it. Plain C++, no Qt.

#include <array>

namespace tarvel::cp1251 {

// Bytes 0x80 to 0xBF; U+FFFD marks 0x98, the one unassigned byte.
inline constexpr std::array<char16_t, 64> kUpperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 0x80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // 0x88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 0x90
    u'\uFFFD', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // 0x98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // 0xA0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // 0xA8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // 0xB0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // 0xB8
};

// Bytes 0xC0 to 0xFF are А to я in order.
inline constexpr char16_t kFirstLetter = u'\u0410';
inline constexpr char16_t kLastLetter = u'\u044F';

// The byte for a character, or -1 when the code page has none.
constexpr int ByteOf(char32_t code) {
    if (code < 0x80) {
        return static_cast<int>(code);
    }
    if (code >= kFirstLetter && code <= kLastLetter) {
        return static_cast<int>(0xC0 + (code - kFirstLetter));
    }
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == code && code != u'\uFFFD') {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

}  // namespace tarvel::cp1251
