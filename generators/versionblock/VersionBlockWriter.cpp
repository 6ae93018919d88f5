// SPDX-License-Identifier: MIT
#include "VersionBlockWriter.h"

#include <charconv>
#include <stdexcept>

namespace tarvel::versionblock {

namespace {

// Builds a version block as a tree of nodes and turns it into bytes. String, Group, Translation
// and Root make the nodes, with each value already in stored form, and ProgramBlock joins them
// into the program's tree. Serialise then hands the root to Write, which lays out a node, its
// value and its children in one pass. Bad versions, broken text and lengths over 16 bits are
// reported by exceptions.
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructVersion = 0x00010000;
constexpr std::uint32_t kFileFlagsMask = 0x3F;
constexpr std::uint32_t kOsWindows32 = 0x00000004;  // VOS__WINDOWS32
constexpr std::uint32_t kTypeApplication = 1;       // VFT_APP

// ProgramBlock uses this pair twice, in the string table's key and in the translation list. The
// two must agree, since readers use the list to find the table.
constexpr std::uint16_t kRussian = 0x0419;
constexpr std::uint16_t kWindows1251 = 0x04E3;

// Low byte first: 0x04E3 is stored as E3 04.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half first, so 0xFEEF04BD becomes BD 04 EF FE.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Alignment is counted from the start of `out`, so the block has to begin at offset 0 there.
void PadTo4(std::vector<std::uint8_t>& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// Writes a node depth first, appending to `out`. Key "A" with text "B" takes 6 bytes of lengths
// and type, 4 of key with its NUL, 2 of padding and 4 of value, so wLength is 16 and wValueLength
// is 2.
void Write(const TNode& node, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    Put16(out, 0);  // wLength, filled in below
    Put16(out, node.ValueLength);
    Put16(out, node.IsText ? 1 : 0);
    for (const char16_t c : node.Key) {
        Put16(out, c);
    }
    Put16(out, 0);
    PadTo4(out);
    out.insert(out.end(), node.Value.begin(), node.Value.end());
    for (const TNode& child : node.Children) {
        // Padding goes in before the child records its own start, so it counts towards the
        // parent's length and not the child's.
        PadTo4(out);
        Write(child, out);
    }
    // The length leaves out the padding after the node's last byte.
    const std::size_t length = out.size() - start;
    // The length covers all descendants, so a parent can be too long even when each child fits.
    if (length > 0xFFFF) {
        throw std::length_error("a version block node is longer than 65535 bytes");
    }
    // Patched by index, because the vector may have moved its storage while growing.
    out[start] = static_cast<std::uint8_t>(length & 0xFF);
    out[start + 1] = static_cast<std::uint8_t>(length >> 8);
}

// A string table's key: language and code page, four upper-case hex digits each.
std::u16string TableKey(std::uint16_t language, std::uint16_t codePage) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string key;
    for (const std::uint16_t half : {language, codePage}) {
        // Starts with the highest digit, so leading zeros are kept: 0x0419 and 0x04E3 give
        // "041904E3".
        for (int shift = 12; shift >= 0; shift -= 4) {
            key += kDigits[(half >> shift) & 0xF];
        }
    }
    return key;
}

// String counts the NUL too. At two bytes a character, the limit on a whole node in Write is
// reached at about half this count.
std::uint16_t Characters(std::size_t count) {
    if (count > 0xFFFF) {
        throw std::length_error("a version string is longer than 65535 characters");
    }
    return static_cast<std::uint16_t>(count);
}

}  // namespace

TVersionNumber ParseVersion(std::string_view text) {
    TVersionNumber number{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != '.') {
                throw std::invalid_argument("a version is four numbers joined by dots");
            }
            ++at;
        }
        // The 16-bit element type sets the range: 65536 is reported as out of range, and a minus
        // sign is refused because the type is unsigned.
        const auto [next, error] = std::from_chars(at, end, number[i]);
        if (error != std::errc() || next == at) {
            throw std::invalid_argument("a version is four numbers from 0 to 65535");
        }
        at = next;
    }
    // Catches what follows a complete version, such as the ".5" in "1.2.3.4.5".
    if (at != end) {
        throw std::invalid_argument("a version is four numbers joined by dots");
    }
    return number;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The number of leading one bits gives the length; a continuation byte in this place gets
        // 0 and is refused.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || text.size() - at < length) {
            throw std::invalid_argument("malformed UTF-8");
        }
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. A single byte is taken whole, as the shift would cost it a bit.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                throw std::invalid_argument("malformed UTF-8");
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code >= 0x10000) {
            // Splits the code into a surrogate pair: 0x1F600 leaves 0xF600, which gives 0xD83D and
            // 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        at += length;
    }
    return out;
}

// The length is in characters with the NUL, while the value holds twice as many bytes: "tarvel"
// gives 7 and 14. An empty text still stores its NUL and has length 1.
TNode String(std::u16string key, std::u16string_view text) {
    TNode node{std::move(key), true, {}, Characters(text.size() + 1), {}};
    for (const char16_t c : text) {
        Put16(node.Value, c);
    }
    Put16(node.Value, 0);
    return node;
}

TNode Group(std::u16string key, std::vector<TNode> children) {
    return {std::move(key), true, {}, 0, std::move(children)};
}

// Binary, so the length is in bytes, four a pair. The pair 0x0419, 0x04E3 is stored as 19 04 E3
// 04.
TNode Translation(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs) {
    TNode node{u"Translation", false, {}, 0, {}};
    for (const auto& [language, codePage] : pairs) {
        Put16(node.Value, language);
        Put16(node.Value, codePage);
    }
    // Must come before the cast below, which would silently cut the size to 16 bits.
    if (node.Value.size() > 0xFFFF) {
        throw std::length_error("too many translations");
    }
    node.ValueLength = static_cast<std::uint16_t>(node.Value.size());
    return node;
}

TNode Root(const TVersionNumber& fileVersion, std::vector<TNode> children) {
    TNode node{u"VS_VERSION_INFO", false, {}, 0, std::move(children)};
    const std::uint32_t high = (std::uint32_t{fileVersion[0]} << 16) | fileVersion[1];
    const std::uint32_t low = (std::uint32_t{fileVersion[2]} << 16) | fileVersion[3];
    for (const std::uint32_t field : {kFixedSignature, kFixedStructVersion, high, low,  // file version
                                      high, low,                                        // product version
                                      kFileFlagsMask, 0u,                               // no flags set
                                      kOsWindows32, kTypeApplication, 0u, 0u, 0u}) {    // no file date
        Put32(node.Value, field);
    }
    node.ValueLength = static_cast<std::uint16_t>(node.Value.size());
    return node;
}

std::vector<std::uint8_t> Serialise(const TNode& node) {
    std::vector<std::uint8_t> out;
    Write(node, out);
    return out;
}

std::vector<std::uint8_t> ProgramBlock(std::string_view version, const TProgramStrings& strings) {
    const TVersionNumber number = ParseVersion(version);
    const std::u16string versionText = FromUtf8(version);
    TNode table =
        Group(TableKey(kRussian, kWindows1251), {
                                                    String(u"CompanyName", strings.CompanyName),
                                                    String(u"FileDescription", strings.FileDescription),
                                                    String(u"FileVersion", versionText),
                                                    String(u"InternalName", strings.InternalName),
                                                    String(u"LegalCopyright", strings.LegalCopyright),
                                                    String(u"OriginalFilename", strings.OriginalFilename),
                                                    String(u"ProductName", strings.ProductName),
                                                    String(u"ProductVersion", versionText),
                                                });
    return Serialise(Root(number, {Group(u"StringFileInfo", {std::move(table)}),
                                   Group(u"VarFileInfo", {Translation({{kRussian, kWindows1251}})})}));
}

}  // namespace tarvel::versionblock
