// SPDX-License-Identifier: MIT
#pragma once

// File names as they cross HtmlHelpW, whose file argument is UTF-16, as on
// Windows. A Linux name is any bytes; those that are not UTF-8 travel as
// lone surrogates U+DC80…U+DCFF, one per byte, so that the engine opens
// exactly the file the game named. Shared by the game and the engine.

#include <QByteArray>
#include <QString>

namespace tarvel::help {

// The name's bytes as UTF-16: UTF-8 as text, any other byte as U+DC00 + byte.
inline QString FileNameFromBytes(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = at + bytes.size();
    while (at < end) {
        // The length of the UTF-8 sequence starting here, and its least value.
        int length = 1;
        char32_t least = 0;
        char32_t code = *at;
        if (*at >= 0xc2 && *at <= 0xdf) {
            length = 2, least = 0x80, code &= 0x1f;
        } else if (*at >= 0xe0 && *at <= 0xef) {
            length = 3, least = 0x800, code &= 0x0f;
        } else if (*at >= 0xf0 && *at <= 0xf4) {
            length = 4, least = 0x10000, code &= 0x07;
        } else if (*at >= 0x80) {
            length = 0;  // not a first byte
        }
        bool valid = length > 0 && end - at >= length;
        for (int i = 1; valid && i < length; ++i) {
            valid = (at[i] & 0xc0) == 0x80;
            code = (code << 6) | (at[i] & 0x3f);
        }
        valid = valid && code >= least && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        if (!valid) {
            name.append(QChar(static_cast<char16_t>(0xdc00 + *at)));
            ++at;
            continue;
        }
        name.append(QString::fromUcs4(&code, 1));
        at += length;
    }
    return name;
}

// The bytes FileNameFromBytes came from.
inline QByteArray FileNameBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        if (unit >= 0xdc80 && unit <= 0xdcff) {
            bytes.append(static_cast<char>(unit - 0xdc00));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            bytes.append(name.mid(i, 2).toUtf8());
            ++i;
        } else {
            bytes.append(QString(QChar(unit)).toUtf8());
        }
    }
    return bytes;
}

}  // namespace tarvel::help
