// SPDX-License-Identifier: MIT
#include "IndexedSheet.h"

#include "layout/SheetLayout.h"

#include <QtEndian>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvel::cardart {

// Packs a picture into a colour table followed by rows of four-bit indices. One pass over the
// pixels builds both: each pixel is looked up among the colours met so far, added if new, and its
// index written into the rows. The table goes out first, as little-endian words.
QByteArray IndexedSheet(const QImage& sheet) {
    const QImage pixels = sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = pixels.width();
    const int height = pixels.height();
    // Four bits a pixel, rounded up to whole 32-bit words: 9 pixels take 36 bits, so 67 / 32 * 4
    // gives 8 bytes.
    const int stride = (width * 4 + 31) / 32 * 4;
    std::vector<quint32> colours{0};
    QByteArray rows(static_cast<qsizetype>(stride) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = line[x];
            if (pixel != 0 && qAlpha(pixel) != 255) {
                throw std::runtime_error("the sheet has a pixel neither transparent nor opaque at (" +
                                         std::to_string(x) + ", " + std::to_string(y) + ")");
            }
            std::size_t index = 0;
            while (index < colours.size() && colours[index] != pixel) ++index;
            if (index == colours.size()) {
                if (colours.size() == static_cast<std::size_t>(kIndexedColours)) {
                    throw std::runtime_error("the sheet has more than " +
                                             std::to_string(kIndexedColours - 1) + " opaque colours");
                }
                colours.push_back(pixel);
            }
            char& pair = rows[static_cast<qsizetype>(y) * stride + x / 2];
            // The left pixel of a pair takes the high half; OR suffices because the rows start
            // zeroed.
            pair = static_cast<char>(pair | (x % 2 == 0 ? index << 4 : index));
        }
    }
    // Padding the table keeps the rows at one offset, however few colours were met.
    colours.resize(static_cast<std::size_t>(kIndexedColours), 0);
    QByteArray out;
    for (const quint32 colour : colours) {
        char word[4];
        qToLittleEndian(colour, word);
        out.append(word, 4);
    }
    return out + rows;
}

}  // namespace tarvel::cardart
