// SPDX-License-Identifier: MIT
// The one conversion between Windows-1251 bytes and shown text. Against
// Qt's own Windows-1251 decoder byte by byte: tst_QtCodecAgreement.cpp; on
// Windows against the system's code page here.

#include "UnitTest.h"
#include "texts/TextCodec.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace tarvel;
using namespace tarvel::test;

namespace {

// Every byte decodes to one character, the one Cp1251ToChar names, and
// every assigned byte comes back from the character it shows.
TEST(TextCodec, EveryByteBothWays) {
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE("byte " + std::to_string(byte));
        const char bytes[] = {static_cast<char>(byte), '\0'};
        const std::u16string shown = Cp1251ToUtf16(bytes);
        ASSERT_EQ(shown.size(), std::size_t{1});
        ASSERT_EQ(shown[0], Cp1251ToChar(static_cast<unsigned char>(byte)));
        if (byte == 0x98) {
            ASSERT_EQ(shown[0], u'\uFFFD');  // unassigned in Windows-1251
            continue;
        }
        ASSERT_EQ(Utf16ToCp1251(shown), std::string(1, bytes[0]));
    }
}

#ifdef _WIN32
// On Windows the system's own code page 1251 is a second yardstick: every
// assigned byte decodes as MultiByteToWideChar reads it.
TEST(TextCodec, EveryByteAsWindowsDecodes) {
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x98) {
            continue;  // unassigned in Windows-1251
        }
        const char one = static_cast<char>(byte);
        wchar_t wide = 0;
        ASSERT_EQ(MultiByteToWideChar(1251, 0, &one, 1, &wide, 1), 1) << "byte " << byte;
        EXPECT_EQ(Cp1251ToChar(static_cast<unsigned char>(byte)), static_cast<char16_t>(wide))
            << "byte " << byte;
    }
}
#endif

TEST(TextCodec, OutsideTheCodePage) {
    // One '?' per character, a surrogate pair included, a lone half too.
    EXPECT_EQ(Utf16ToCp1251(u"ß€\U0001F0A1Ё"), std::string("?\x88?\xA8"));
    EXPECT_EQ(Utf16ToCp1251(std::u16string(1, char16_t(0xD800)) + u"a"), std::string("?a"));
}

// The same text as the compiler writes it in UTF-16 and in UTF-8.
struct TUtf8Case {
    const char* Name;
    std::u16string Text;
    std::string Utf8;
    friend void PrintTo(const TUtf8Case& row, std::ostream* os) { *os << row.Name; }
};

class Utf8Test : public testing::TestWithParam<TUtf8Case> {};

TEST_P(Utf8Test, AsTheCompilerWritesIt) {
    EXPECT_EQ(Utf16ToUtf8(GetParam().Text), GetParam().Utf8);
}

// One text, written once, in both encodings.
#define TARVEL_BOTH_ENCODINGS(text) u"" text, text

// clang-format off
INSTANTIATE_TEST_SUITE_P(TextCodec, Utf8Test, testing::Values(
    TUtf8Case{"ASCII", TARVEL_BOTH_ENCODINGS("mailto:a@b.c?x=1&y=2")},
    TUtf8Case{"Cyrillic and quotes", TARVEL_BOTH_ENCODINGS("Пасьянс \"Тарвель\" Ёё")},
    TUtf8Case{"the upper half", TARVEL_BOTH_ENCODINGS("€‚„…†‡‰‹›№™«»")},
    TUtf8Case{"beyond the basic plane", TARVEL_BOTH_ENCODINGS("\U0001F0A1 card")},
    TUtf8Case{"empty", TARVEL_BOTH_ENCODINGS("")},
    // The first and last character of each length of sequence.
    TUtf8Case{"one byte to U+007F", u"\u0001\u007F", "\x01\x7F"},
    TUtf8Case{"two bytes from U+0080 to U+07FF", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
    TUtf8Case{"three bytes from U+0800", u"\u0800", "\xE0\xA0\x80"},
    TUtf8Case{"three bytes to U+FFFF", u"\uFFFF", "\xEF\xBF\xBF"},
    TUtf8Case{"four bytes from U+10000 to U+10FFFF", u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"}),
    TByRowName());
// clang-format on

#undef TARVEL_BOTH_ENCODINGS

TEST(TextCodec, LoneSurrogateBecomesReplacement) {
    const std::u16string lone = std::u16string(u"a") + char16_t(0xDC00) + u"b";
    EXPECT_EQ(Utf16ToUtf8(lone), std::string("a\xEF\xBF\xBD"
                                             "b"));
    // A high half with no low half after it: before another character, last.
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xD83C) + u"b"), "a" + replacement + "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xDBFF)), "a" + replacement);
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + char16_t(0xD800) + char16_t(0xDC00)),
              replacement + "\xF0\x90\x80\x80");
}

}  // namespace
