// SPDX-License-Identifier: MIT
#pragma once

// Help files made to cost their viewer as much as a small file can: one for
// each way found to freeze or swell a help window, each a whole help.chm
// whose first page is the hostile one. Made here, byte by byte, for the tests
// that open them in the game and for the benchmark that measures the game
// meanwhile.

#include "ChmBuilder.h"
#include "helpengine/PageScan.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <cstdint>
#include <functional>

#include <zlib.h>

namespace tarvel::test {

namespace hostile {

// Bits written least significant first, as both deflate and GIF's LZW pack them.
class TBits {
public:
    void Put(std::uint32_t value, int count) {
        Pending |= static_cast<std::uint64_t>(value) << Count;
        Count += count;
        while (Count >= 8) {
            Bytes += static_cast<char>(Pending & 0xff);
            Pending >>= 8;
            Count -= 8;
        }
    }
    // A Huffman code, written most significant bit first.
    void PutCode(std::uint32_t code, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            Put((code >> bit) & 1, 1);
        }
    }
    QByteArray Flushed() {
        if (Count > 0) {
            Bytes += static_cast<char>(Pending & 0xff);
            Pending = 0;
            Count = 0;
        }
        return Bytes;
    }
    qsizetype Size() const { return Bytes.size(); }

private:
    QByteArray Bytes;
    std::uint64_t Pending = 0;
    int Count = 0;
};

inline QByteArray PngChunk(const char* name, const QByteArray& data) {
    QByteArray length(4, '\0');
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(data.size()), length.data());
    const QByteArray named = name + data;
    QByteArray check(4, '\0');
    qToBigEndian<std::uint32_t>(
        static_cast<std::uint32_t>(
            ::crc32(0, reinterpret_cast<const Bytef*>(named.constData()), static_cast<uInt>(named.size()))),
        check.data());
    return length + named + check;
}

}  // namespace hostile

// A grey PNG of one pixel whose IDAT is `dataBytes` of zlib data: its one row,
// then copies of 258 zeros, 13 bits each (a fixed-code block), so that it
// inflates to some 160 times its size.
inline QByteArray PngOfLongData(qsizetype dataBytes) {
    hostile::TBits bits;
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed codes
    qint64 inflated = 0;
    for (int literal = 0; literal < 2; ++literal, ++inflated) {  // filter byte, pixel
        bits.PutCode(0x30, 8);
    }
    while (bits.Size() < dataBytes - 8) {
        bits.PutCode(0xc5, 8);  // length 258
        bits.PutCode(0, 5);     // distance 1
        inflated += 258;
    }
    bits.PutCode(0, 7);  // end of block
    QByteArray zlib("\x78\x01", 2);
    zlib += bits.Flushed();
    // Of zeros alone: the sum of the bytes stays one, the sum of sums grows by one a byte.
    QByteArray adler(4, '\0');
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(((inflated % 65521) << 16) | 1), adler.data());
    zlib += adler;
    QByteArray header(13, '\0');
    qToBigEndian<std::uint32_t>(1, header.data());
    qToBigEndian<std::uint32_t>(1, header.data() + 4);
    header[8] = 8;  // 8 bits, grey, not interlaced
    return "\x89PNG\r\n\x1a\n" + hostile::PngChunk("IHDR", header) + hostile::PngChunk("IDAT", zlib) +
           hostile::PngChunk("IEND", {});
}

// A GIF of one pixel whose frame's data is `dataBytes` of LZW codes: each new
// code one pixel longer than the last until the table is full, then its
// longest code, 4091 pixels, over and over.
inline QByteArray GifOfOneLongCode(qsizetype dataBytes) {
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff", 19);
    gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02", 11);
    hostile::TBits bits;
    int width = 3;
    int next = 6;  // after the two colours' codes, clear (4) and end (5)
    bits.Put(4, width);
    bits.Put(0, width);
    while (bits.Size() < dataBytes) {
        bits.Put(static_cast<std::uint32_t>(next < 4096 ? next : 4095), width);
        if (next < 4096) {
            ++next;
            if (next == (1 << width) && width < 12) {
                ++width;
            }
        }
    }
    bits.Put(5, width);
    const QByteArray data = bits.Flushed();
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif += static_cast<char>(block.size()) + block;
    }
    return gif + '\x00' + '\x3b';
}

// Rules that each walk every element's ancestors, `bytes` of them.
inline QByteArray ClimbingRules(qsizetype bytes) {
    QByteArray rules;
    for (int n = 0; rules.size() < bytes - 16; ++n) {
        rules += ".n" + QByteArray::number(n) + " *{}";
    }
    return rules;
}

// Blocks nested as deep as a page may nest them, then spans to the element bound.
inline QByteArray DeepBlocks() {
    return QByteArray("<div class=n1>").repeated(help::kMaxNesting - 2) +
           QByteArray("<span>x </span>").repeated(help::kMaxElements - help::kMaxNesting - 2);
}

// A help file whose contents open `page` first, with `objects` beside it.
inline QByteArray HelpFileOf(const QByteArray& page, std::vector<TChmObject> objects = {}) {
    const QByteArray contents =
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Hostile\">"
        "<param name=\"Local\" value=\"a.html\"></OBJECT></UL>";
    objects.push_back({QStringLiteral("/a.hhc"), contents});
    objects.push_back({QStringLiteral("/a.html"), page});
    return BuildChm(objects);
}

struct THostileHelp {
    const char* Name;
    std::function<QByteArray()> Make;
};

// Each hostile kind of page, and a sound one.
inline QList<THostileHelp> HostileHelpFiles() {
    constexpr qsizetype kFourMegabytes = 4'000'000;  // within the bound on a picture's file
    return {
        {"png of one pixel and 4 MB of data",
         [] {
             return HelpFileOf("<p>PNG</p><img src=\"p.png\">",
                               {{QStringLiteral("/p.png"), PngOfLongData(kFourMegabytes)}});
         }},
        {"gif of one pixel and 4 MB of one long code",
         [] {
             return HelpFileOf("<p>GIF</p><img src=\"g.gif\">",
                               {{QStringLiteral("/g.gif"), GifOfOneLongCode(kFourMegabytes)}});
         }},
        {"30 cells spanning 20,000 columns",
         [] {
             return HelpFileOf("<table><tr>" + QByteArray("<td colspan=20000>x").repeated(30) + "</table>");
         }},
        {"climbing rules over deep blocks",
         [] {
             return HelpFileOf("<style>" + ClimbingRules(help::kMaxStyleSheetBytes) + "</style>" +
                               DeepBlocks());
         }},
        {"style sheet past a comment inside it",
         [] {
             return HelpFileOf("<style><!-- a comment -->" + ClimbingRules(help::kMaxPageBytes / 2) +
                               "</style>" + DeepBlocks());
         }},
        {"120,000 carriage returns alone, pre-wrap",
         [] {
             return HelpFileOf("<p style=\"white-space: pre-wrap\">" + QByteArray("\r").repeated(120'000) +
                               "</p>");
         }},
    };
}

// A help file that any viewer shows at once.
inline QByteArray SoundHelpFile() {
    return HelpFileOf("<h1>Правила</h1><p>Текст страницы.</p>");
}

}  // namespace tarvel::test
