// SPDX-License-Identifier: MIT
#include "HelpChmSteps.h"

#include "texts/Cp1251Table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace tarvel::helpchm {

namespace {

// {7C01FD10-7BAA-11D0-9E0C-00A0C922E6EC} as stored; the second GUID differs in its first byte.
constexpr std::array<unsigned char, 16> kFirstGuid = {0x10, 0xfd, 0x01, 0x7c, 0xaa, 0x7b, 0xd0, 0x11,
                                                      0x9e, 0x0c, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec};
constexpr unsigned char kSecondGuidFirstByte = 0x11;
constexpr std::size_t kFirstGuidAt = 0x18;
// Directly after the first GUID: 0x18 + 16 = 0x28.
constexpr std::size_t kSecondGuidAt = 0x28;

// The first byte is compared apart from the other fifteen, so one table serves both GUIDs. All 16
// bytes must exist at `at`; MendHeader checks the size beforehand.
bool IsGuid(const std::string& file, std::size_t at, unsigned char first) {
    if (static_cast<unsigned char>(file[at]) != first) {
        return false;
    }
    return std::equal(kFirstGuid.begin() + 1, kFirstGuid.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

// The code point at `at`, moving past it; nothing for bytes that are not UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto first = static_cast<unsigned char>(text[at]);
    int length = 1;
    char32_t code = first;
    char32_t least = 0;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the refusal below
    // together with stray continuation bytes and anything above 0xF4.
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2, least = 0x80, code &= 0x1f;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3, least = 0x800, code &= 0x0f;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4, least = 0x10000, code &= 0x07;
    } else if (first >= 0x80) {
        return std::nullopt;
    }
    if (text.size() - at < static_cast<std::size_t>(length)) {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xc0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3f);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below its least 0x800; ED
    // A0 80 is the surrogate 0xD800; F4 90 80 80 is 0x110000.
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return std::nullopt;
    }
    // Moves only on success, so after a failure `at` still points at the bad sequence.
    at += static_cast<std::size_t>(length);
    return code;
}

// Finds names in a lower-case copy and replaces them in the text at the same positions, so any
// letter case matches. The copy is never updated.
void RenameCharset(std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view kCharset = "charset=";
    constexpr std::string_view kUtf8 = "utf-8";
    constexpr std::string_view kCp1251 = "windows-1251";
    // Goes from the last match to the first because each replacement makes the text seven
    // characters longer. Positions before it still agree with the copy; those after it do not.
    for (std::size_t at = lower.rfind(kCharset); at != std::string::npos;
         at = at == 0 ? std::string::npos : lower.rfind(kCharset, at - 1)) {
        std::size_t value = at + kCharset.size();
        if (value < lower.size() && (lower[value] == '"' || lower[value] == '\'')) {
            ++value;
        }
        // `value` is at most the copy's size, so compare cannot throw, and a cut-off name simply
        // does not match.
        if (lower.compare(value, kUtf8.size(), kUtf8) == 0) {
            text.replace(value, kUtf8.size(), kCp1251);
        }
    }
}

}  // namespace

std::optional<std::string> ToCp1251(std::string_view utf8, bool html, std::string& error) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t line = 1;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> code = NextCodePoint(utf8, at);
        if (!code) {
            error = "line " + std::to_string(line) + ": not UTF-8";
            return std::nullopt;
        }
        const int byte = cp1251::ByteOf(*code);
        if (byte < 0 && html) {
            out += "&#" + std::to_string(static_cast<unsigned>(*code)) + ';';
            continue;
        }
        if (byte < 0) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*code));
            error = "line " + std::to_string(line) + ": " + name + " has no Windows-1251 byte";
            return std::nullopt;
        }
        // Counted after the conversion, so an error names the line its character stands on,
        // starting from 1.
        line += *code == U'\n' ? 1 : 0;
        out += static_cast<char>(byte);
    }
    // Runs for plain text as well as HTML, and only once the whole text has been converted.
    RenameCharset(out);
    return out;
}

bool MendHeader(std::string& file, std::string& error) {
    // The size test must come first, since IsGuid indexes without checking; it asks for 0x28 + 16
    // = 56 bytes.
    if (file.size() < kSecondGuidAt + kFirstGuid.size() || file.compare(0, 4, "ITSF") != 0 ||
        !IsGuid(file, kFirstGuidAt, kFirstGuid[0])) {
        error = "not a CHM file's header";
        return false;
    }
    // Both values are accepted, so a file already mended passes again unchanged.
    if (!IsGuid(file, kSecondGuidAt, kFirstGuid[0]) && !IsGuid(file, kSecondGuidAt, kSecondGuidFirstByte)) {
        error = "an unknown GUID at 0x28";
        return false;
    }
    file[kSecondGuidAt] = static_cast<char>(kSecondGuidFirstByte);
    return true;
}

}  // namespace tarvel::helpchm
