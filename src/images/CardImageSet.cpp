// SPDX-License-Identifier: MIT
#include "images/CardImageSet.h"

#include "layout/Colours.h"
#include "layout/SheetLayout.h"

#include <QImageReader>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <sys/mman.h>
#include <unistd.h>

namespace tarvel {

namespace {

[[noreturn]] void Fail(const QString& sheetName, const QString& what) {
    throw std::runtime_error(QStringLiteral("card picture sheet %1: %2").arg(sheetName, what).toStdString());
}

// A premultiplied pixel as the one-bit mask allows it: opaque (0xff000000 or
// more), or transparent with no colour left in it (0, which the subtraction
// wraps to the top). One comparison, as the whole sheet passes through it.
bool MaskAllows(QRgb pixel) {
    return pixel - 1U >= 0xfeffffffU;
}

// The whole sheet at once, through the least of its words less one: a loop
// the compiler vectorises. 32-bit rows carry no padding.
bool WholeSheetAllowed(const QImage& sheet) {
    const auto* pixels = reinterpret_cast<const QRgb*>(sheet.constBits());
    const qsizetype count = sheet.sizeInBytes() / static_cast<qsizetype>(sizeof(QRgb));
    QRgb least = ~0U;
    for (qsizetype i = 0; i < count; ++i) least = std::min(least, pixels[i] - 1U);
    return MaskAllows(least + 1U);
}

// The mask is one bit: a soft edge would blend twice when selected. Only a
// sheet that fails the quick look is searched for the picture and pixel; the
// unused slots may hold anything.
void CheckMask(const QImage& sheet, const QString& sheetName) {
    if (WholeSheetAllowed(sheet)) return;
    for (int index = 0; index < kPictureCount; ++index) {
        const TSlot slot = SlotOrigin(index);
        for (int y = 0; y < kCardHeight; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(slot.Y + y)) + slot.X;
            for (int x = 0; x < kCardWidth; ++x) {
                const QRgb pixel = line[x];
                if (MaskAllows(pixel)) continue;
                if (qAlpha(pixel) != 0) {
                    Fail(sheetName,
                         QStringLiteral("picture %1 has alpha %2 at (%3, %4); only 0 and 255 are allowed")
                             .arg(index)
                             .arg(qAlpha(pixel))
                             .arg(x)
                             .arg(y));
                }
                Fail(sheetName, QStringLiteral("picture %1 has colour %2 under alpha 0 at (%3, %4)")
                                    .arg(index)
                                    .arg(pixel, 8, 16, QLatin1Char('0'))
                                    .arg(x)
                                    .arg(y));
            }
        }
    }
}

// The selected look: an even mix of each opaque pixel with the tint. With
// alpha 255 a premultiplied pixel is its plain colour.
QImage Tinted(const QImage& picture) {
    QImage tinted = picture.copy();
    const int width = tinted.width();
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0) continue;
            line[x] = SelectedPixel(pixel);
        }
    }
    return tinted;
}

// One row of Flattened.
void FlattenRow(const QImage& picture, QImage& flat, int y, QRgb background) {
    const QRgb opaqueBackground = background | 0xff000000U;
    const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    auto* target = reinterpret_cast<QRgb*>(flat.scanLine(y));
    const int width = flat.width();
    // Premultiplied and checked: a pixel is 0 or opaque.
    for (int x = 0; x < width; ++x) target[x] = source[x] == 0 ? opaqueBackground : source[x];
}

// Opaque, each transparent pixel in the background colour: RGB32, which the
// raster engine draws by copying rows.
QImage Flattened(const QImage& picture, QRgb background) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < flat.height(); ++y) FlattenRow(picture, flat, y, background);
    return flat;
}

// Hands the whole pages of [*releasedUpTo, end) of a read-only mapping of the
// executable back to the system; the next read of them brings them back from
// the file. *releasedUpTo is page-aligned and moves to where this stopped.
std::uintptr_t PageSize() {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return page;
}

void ReleaseReadPages(std::uintptr_t* releasedUpTo, const uchar* end) {
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / PageSize() * PageSize();
    if (last > *releasedUpTo) {
        madvise(reinterpret_cast<void*>(*releasedUpTo), last - *releasedUpTo, MADV_DONTNEED);
        *releasedUpTo = last;
    }
}

// The embedded pixels where they lie in the executable.
QByteArrayView EmbeddedPixels() {
    const QString path = QString::fromLatin1(kEmbeddedSheetPath);
    const QResource resource(path);
    if (!resource.isValid()) Fail(path, QStringLiteral("is not in the executable"));
    // A compressed resource would have to be unpacked into memory first.
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        Fail(path, QStringLiteral("is stored compressed"));
    }
    return {resource.data(), resource.size()};
}

}  // namespace

// The build checked the embedded sheet's mask when it drew it (generators/cardart),
// so start-up spends no pass over its pixels.
TCardImageSet::TCardImageSet() {
    WrapRaw(EmbeddedPixels(), QString::fromLatin1(kEmbeddedSheetPath));
    SheetInExecutable = Sheet.constBits() == reinterpret_cast<const uchar*>(EmbeddedPixels().data());
    CutPictures();
}

TCardImageSet::TCardImageSet(const QString& sheetPath) {
    QImageReader reader(sheetPath);
    const QImage sheet = reader.read();
    if (sheet.isNull()) Fail(sheetPath, QStringLiteral("cannot be read (%1)").arg(reader.errorString()));
    const QSize expected(kSheetWidth, kSheetHeight);
    if (sheet.size() != expected) {
        Fail(sheetPath, QStringLiteral("is %1 x %2 pixels, expected %3 x %4")
                            .arg(sheet.width())
                            .arg(sheet.height())
                            .arg(expected.width())
                            .arg(expected.height()));
    }
    Sheet = sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    CheckMask(Sheet, sheetPath);
    CutPictures();
}

TCardImageSet::TCardImageSet(QByteArrayView pixels, const QString& name) {
    WrapRaw(pixels, name);
    CheckMask(Sheet, name);
    CutPictures();
}

void TCardImageSet::WrapRaw(QByteArrayView pixels, const QString& name) {
    if (pixels.size() != kSheetBytes) {
        Fail(name, QStringLiteral("is %1 bytes, expected %2 (%3 x %4 pixels of %5 bytes)")
                       .arg(pixels.size())
                       .arg(kSheetBytes)
                       .arg(kSheetWidth)
                       .arg(kSheetHeight)
                       .arg(kSheetBytesPerPixel));
    }
    const auto* data = reinterpret_cast<const uchar*>(pixels.data());
    const int bytesPerLine = kSheetWidth * kSheetBytesPerPixel;
    if (reinterpret_cast<std::uintptr_t>(data) % alignof(QRgb) == 0) {
        Sheet = QImage(data, kSheetWidth, kSheetHeight, bytesPerLine, QImage::Format_ARGB32_Premultiplied);
    } else {
        // Pixels must be read as whole words: copy them to where they can be.
        Sheet = QImage(kSheetWidth, kSheetHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kSheetHeight; ++y) {
            std::memcpy(Sheet.scanLine(y), data + static_cast<std::ptrdiff_t>(y) * bytesPerLine,
                        static_cast<std::size_t>(bytesPerLine));
        }
    }
}

namespace {

// The pictures of a sheet, as views into it.
std::vector<QImage> CutPictures(const QImage& sheet) {
    const uchar* bits = sheet.constBits();
    const qsizetype bytesPerLine = sheet.bytesPerLine();
    std::vector<QImage> pictures;
    pictures.reserve(kPictureCount);
    for (int index = 0; index < kPictureCount; ++index) {
        const TSlot slot = SlotOrigin(index);
        pictures.emplace_back(bits + slot.Y * bytesPerLine + slot.X * kSheetBytesPerPixel, kCardWidth,
                              kCardHeight, bytesPerLine, sheet.format());
    }
    return pictures;
}

}  // namespace

void TCardImageSet::CutPictures() {
    Normal = tarvel::CutPictures(Sheet);
    Selected.assign(kPictureCount, QImage());
}

void TCardImageSet::FlattenOnto(QRgb background) {
    Background = background;
    // The whole sheet in one pass: the first paint draws nearly every picture.
    // Once flattened, the embedded sheet is read again only for a picture's
    // first selected draw: its pages go back to the system as the pass
    // leaves them, so that the game never holds the sheet twice.
    FlatSheet = QImage(Sheet.size(), QImage::Format_RGB32);
    const std::uintptr_t page = PageSize();
    std::uintptr_t releasedUpTo =
        (reinterpret_cast<std::uintptr_t>(Sheet.constBits()) + page - 1) / page * page;
    for (int y = 0; y < Sheet.height(); ++y) {
        FlattenRow(Sheet, FlatSheet, y, background);
        if (SheetInExecutable && (y % 16 == 15 || y + 1 == Sheet.height())) {
            ReleaseReadPages(&releasedUpTo, Sheet.constScanLine(y) + Sheet.bytesPerLine());
        }
    }
    FlatNormal = tarvel::CutPictures(FlatSheet);
    Selected.assign(kPictureCount, QImage());
}

const QImage& TCardImageSet::Drawn(int index, TDrawStyle style) const {
    const auto at = static_cast<std::size_t>(index);
    if (style == TDrawStyle::Normal) return Background ? FlatNormal.at(at) : Normal.at(at);
    QImage& selected = Selected.at(at);
    if (selected.isNull()) {
        selected = Tinted(Normal.at(at));
        if (Background) selected = Flattened(selected, *Background);
    }
    return selected;
}

void TCardImageSet::Draw(QPainter& painter, int index, QPoint topLeft, TDrawStyle style) const {
    const QImage& picture = Drawn(index, style);
    // Whole-factor scaling on dense screens must repeat pixels, not blur them.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(topLeft, picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

const QImage& TCardImageSet::Picture(int index) const {
    return Normal.at(static_cast<std::size_t>(index));
}

}  // namespace tarvel
