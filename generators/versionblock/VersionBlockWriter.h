// SPDX-License-Identifier: MIT
#pragma once

// Writes version blocks in the published VS_VERSIONINFO layout: the program's
// own block at build time, and the tests' fixtures, sound or deliberately
// damaged afterwards.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvel::versionblock {

// One node: wLength, wValueLength, wType, the key, the value, the children.
struct TNode {
    std::u16string Key;
    bool IsText = true;
    std::vector<std::uint8_t> Value;  // the value's bytes as stored
    std::uint16_t ValueLength = 0;    // as stored: characters for text, bytes for binary
    std::vector<TNode> Children;
};

using TVersionNumber = std::array<std::uint16_t, 4>;  // 1.2.3.4 is {1, 2, 3, 4}

// "1.2.3.4" to its four numbers; throws std::invalid_argument on anything else.
TVersionNumber ParseVersion(std::string_view text);

// UTF-8 to UTF-16; throws std::invalid_argument on malformed input.
std::u16string FromUtf8(std::string_view text);

// A text value with its NUL, as in a string table.
TNode String(std::u16string key, std::u16string_view text);
// A node that only holds others: StringFileInfo, a string table, VarFileInfo.
TNode Group(std::u16string key, std::vector<TNode> children);
// The translation list: language and code page pairs, in order.
TNode Translation(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs);
// The root, VS_VERSION_INFO with its fixed part for an application.
TNode Root(const TVersionNumber& fileVersion, std::vector<TNode> children);

// The node's bytes. Throws std::length_error when a length does not fit its
// 16-bit field.
std::vector<std::uint8_t> Serialise(const TNode& node);

// The strings a program's block carries besides its version.
struct TProgramStrings {
    std::u16string CompanyName;
    std::u16string FileDescription;
    std::u16string InternalName;
    std::u16string LegalCopyright;
    std::u16string OriginalFilename;
    std::u16string ProductName;
};

// The whole block of the game: the fixed part, one string table for Russian
// (0x0419) in Windows-1251 (0x04E3), and the translation list naming it.
std::vector<std::uint8_t> ProgramBlock(std::string_view version, const TProgramStrings& strings);

}  // namespace tarvel::versionblock
