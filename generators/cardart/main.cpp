// SPDX-License-Identifier: MIT
// tarvel-cardart SHEET ICON.png: draws the card sheet and the program icon.
// The build runs it and embeds both in the game: the sheet as raw pixels
// (layout/SheetLayout.h), so that start-up decodes nothing.
// tarvel-cardart --icon FACTOR ICON.png: the icon enlarged by a whole factor,
// each pixel a square block, for the desktop's larger icon sizes.
// tarvel-cardart --ico ICON.ico: the icon as a Windows icon file, 32 x 32 and
// enlarged by whole factors to 64 and 256 pixels.
#include "CardArt.h"
#include "ProgramIconArt.h"
#include "layout/SheetLayout.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

int WriteEnlargedIcon(const char* factorText, const char* path) {
    bool ok = false;
    const int factor = QString::fromLocal8Bit(factorText).toInt(&ok);
    if (!ok || factor < 1 || factor > 16) {
        std::fprintf(stderr, "icon factor must be a whole number from 1 to 16\n");
        return 2;
    }
    const QImage icon = tarvel::cardart::DrawProgramIcon().convertToFormat(QImage::Format_ARGB32);
    const QImage large = icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!large.save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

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
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
    PutLong(out, 0);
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

int WriteIconFile(const char* path) {
    const QImage icon = tarvel::cardart::DrawProgramIcon().convertToFormat(QImage::Format_ARGB32);
    std::vector<QByteArray> pictures;
    std::vector<int> sizes;
    for (const int factor : {1, 2, 8}) {
        const QImage large = icon.scaled(icon.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        sizes.push_back(large.width());
        pictures.push_back(large.width() >= 256 ? IconPng(large) : IconBitmap(large));
    }
    QByteArray out;
    PutWord(out, 0);
    PutWord(out, 1);  // an icon, not a cursor
    PutWord(out, static_cast<std::uint16_t>(pictures.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const char side = static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 stands for 256
        out.append(side).append(side).append('\0').append('\0');
        PutWord(out, 1);
        PutWord(out, 32);
        PutLong(out, static_cast<std::uint32_t>(pictures[i].size()));
        PutLong(out, offset);
        offset += static_cast<std::uint32_t>(pictures[i].size());
    }
    for (const QByteArray& picture : pictures) out += picture;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QString::fromLatin1(argv[1]) == QStringLiteral("--icon")) {
        return WriteEnlargedIcon(argv[2], argv[3]);
    }
    if (argc == 3 && QString::fromLatin1(argv[1]) == QStringLiteral("--ico")) {
        return WriteIconFile(argv[2]);
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SHEET ICON.png | --icon FACTOR ICON.png | --ico ICON.ico\n", argv[0]);
        return 2;
    }
    try {
        const QString sheetPath = QString::fromLocal8Bit(argv[1]);
        const QString iconPath = QString::fromLocal8Bit(argv[2]);
        const QImage drawn = tarvel::cardart::DrawSheet();
        // The game trusts the embedded mask to be one bit and does not check it again.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const int alpha = qAlpha(drawn.pixel(x, y));
                if (alpha != 0 && alpha != 255) {
                    std::fprintf(stderr, "the sheet has alpha %d at (%d, %d); only 0 and 255 are allowed\n",
                                 alpha, x, y);
                    return 1;
                }
            }
        }
        const QImage sheet = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QFile sheetFile(sheetPath);
        if (sheet.sizeInBytes() != tarvel::kSheetBytes || !sheetFile.open(QIODevice::WriteOnly) ||
            sheetFile.write(reinterpret_cast<const char*>(sheet.constBits()), sheet.sizeInBytes()) !=
                sheet.sizeInBytes() ||
            !sheetFile.flush()) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        if (!tarvel::cardart::DrawProgramIcon().save(iconPath, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
