// SPDX-License-Identifier: MIT
#include "ProgramIconArt.h"

#include <QList>
#include <QPoint>
#include <QRgb>

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tarvel::cardart {

namespace {

// The sixteen colours of the classic 4-bit palette; the spiral uses two.
const QList<QRgb>& Palette() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}
constexpr uint kBlackEntry = 0;
constexpr uint kWhiteEntry = 15;

// The spiral walks a grid of 16 x 16 cells, one cell in from the edge, with
// one cell of black between its turns.
constexpr int kGrid = 16;
constexpr int kSpan = kGrid - 2;
// Right, down, left, up: the spiral turns clockwise.
constexpr std::array<QPoint, 4> kSteps = {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)};

}  // namespace

QImage DrawProgramIcon() {
    return DrawProgramIcon(kIconSize);
}

QImage DrawProgramIcon(int size) {
    QImage icon(size, size, QImage::Format_Indexed8);
    icon.setColorTable(Palette());
    icon.fill(kBlackEntry);
    const int cellSize = std::max(1, size / kGrid);
    const int margin = (size - kGrid * cellSize) / 2;
    const auto paintCell = [&](QPoint cell) {
        for (int dy = 0; dy < cellSize; ++dy) {
            for (int dx = 0; dx < cellSize; ++dx)
                icon.setPixel(margin + (cell.x() + 1) * cellSize + dx,
                              margin + (cell.y() + 1) * cellSize + dy, kWhiteEntry);
        }
    };
    QPoint at(0, 0);
    paintCell(at);
    int length = kSpan - 1;
    for (int arm = 0; length > 0; ++arm) {
        for (int step = 0; step < length; ++step) {
            at += kSteps[static_cast<std::size_t>(arm % 4)];
            paintCell(at);
        }
        // The first three arms run the full side; after that each pair of arms
        // is two cells shorter.
        if (arm >= 2 && arm % 2 == 0) length -= 2;
    }
    return icon;
}

namespace {

void PutWord(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xff)).append(static_cast<char>(value >> 8));
}

void PutLong(QByteArray& out, std::uint32_t value) {
    PutWord(out, static_cast<std::uint16_t>(value & 0xffff));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// One picture of an icon file as a device-independent bitmap: 32 bits with
// alpha, rows bottom up, then the one-bit AND mask that older readers use.
QByteArray IconBitmap(const QImage& image) {
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray out;
    PutLong(out, 40);
    PutLong(out, static_cast<std::uint32_t>(size));
    PutLong(out, static_cast<std::uint32_t>(size * 2));  // colour and mask, one above the other
    PutWord(out, 1);
    PutWord(out, 32);
    for (int field = 0; field < 6; ++field) PutLong(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) PutLong(out, image.pixel(x, y));
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

// The largest picture as PNG, as icon files since Windows Vista hold it.
QByteArray IconPng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

QByteArray WindowsIconFile() {
    std::vector<QByteArray> pictures;
    for (const int size : kWindowsIconSizes) {
        const QImage icon = DrawProgramIcon(size).convertToFormat(QImage::Format_ARGB32);
        pictures.push_back(size >= 256 ? IconPng(icon) : IconBitmap(icon));
    }
    QByteArray out;
    PutWord(out, 0);
    PutWord(out, 1);  // an icon, not a cursor
    PutWord(out, static_cast<std::uint16_t>(pictures.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int size = kWindowsIconSizes[i];
        const char side = static_cast<char>(size >= 256 ? 0 : size);  // 0 stands for 256
        out.append(side).append(side).append('\0').append('\0');
        PutWord(out, 1);
        PutWord(out, 32);
        PutLong(out, static_cast<std::uint32_t>(pictures[i].size()));
        PutLong(out, offset);
        offset += static_cast<std::uint32_t>(pictures[i].size());
    }
    for (const QByteArray& picture : pictures) out += picture;
    return out;
}

}  // namespace tarvel::cardart
