// SPDX-License-Identifier: MIT
#include "form/AboutLinks.h"

#include "texts/Cp1251Table.h"
#include "texts/InterfaceTexts.h"

#include <cctype>

namespace tarvel {

namespace {

bool Unreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// An address's own characters may stand in a mailto path as they are.
bool PathCharacter(unsigned char c) {
    return Unreserved(c) || c == '@' || c == '!' || c == '$' || c == '\'' || c == '(' || c == ')' ||
           c == '*' || c == '+' || c == ',' || c == ';' || c == '=' || c == ':' || c == '&';
}

std::string Encoded(std::string_view utf8, bool (*keep)(unsigned char)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string Utf8FromCp1251(const char* text) {
    std::string out;
    for (const char* at = text; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 0x80) {
            out += *at;
        } else if (byte < 0xC0) {
            AppendUtf8(out, cp1251::kUpperHalf[byte - 0x80U]);
        } else {
            AppendUtf8(out, static_cast<char32_t>(cp1251::kFirstLetter + (byte - 0xC0U)));
        }
    }
    return out;
}

std::string PercentEncoded(std::string_view utf8) {
    return Encoded(utf8, Unreserved);
}

std::string MailLink(std::string_view version) {
    const std::string body = "Версия пасьянса: " + std::string(version);
    return "mailto:" + Encoded(Utf8FromCp1251(InterfaceTexts[txtEmailAddress]), PathCharacter) +
           "?x-priority=normal&subject=" + PercentEncoded(Utf8FromCp1251(InterfaceTexts[txtTitle])) +
           "&body=" + PercentEncoded(body);
}

std::string SiteLink() {
    // Host names are case-blind; the opener gets them in lower case.
    return "http://" + Lower(Utf8FromCp1251(InterfaceTexts[txtWebHost]));
}

}  // namespace tarvel
