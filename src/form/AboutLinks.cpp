// SPDX-License-Identifier: MIT
#include "form/AboutLinks.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextCodec.h"

namespace tarvel {

namespace {

// ASCII alone, whatever the locale: a byte of a UTF-8 sequence is never kept.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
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
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

std::string PercentEncoded(std::string_view utf8) {
    return Encoded(utf8, Unreserved);
}

std::string MailLink(std::string_view version) {
    const std::string body = Utf16ToUtf8(Text(txtMailBody)) + std::string(version);
    return "mailto:" + Encoded(Utf16ToUtf8(Text(txtEmailAddress)), PathCharacter) +
           "?x-priority=normal&subject=" + PercentEncoded(Utf16ToUtf8(Text(txtTitle))) +
           "&body=" + PercentEncoded(body);
}

std::string SiteLink() {
    // Host names are case-blind; the opener gets them in lower case.
    return "http://" + Lower(Utf16ToUtf8(Text(txtWebHost)));
}

}  // namespace tarvel
