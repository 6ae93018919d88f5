// SPDX-License-Identifier: MIT
#include "images/CardImageSet.h"

#include "images/ProgramIcon.h"
#include "layout/Colours.h"
#include "layout/SheetLayout.h"

#include <QImageReader>
#include <QPainter>

#include <stdexcept>

namespace tarvel {

namespace {

[[noreturn]] void Fail(const QString& sheetPath, const QString& what) {
    throw std::runtime_error(QStringLiteral("card picture sheet %1: %2").arg(sheetPath, what).toStdString());
}

// The selected look: an even mix of each opaque pixel with the tint.
QImage Tinted(const QImage& picture) {
    QImage tinted = picture;
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0) continue;
            line[x] =
                qRgb((qRed(pixel) + qRed(kSelectionTint)) / 2, (qGreen(pixel) + qGreen(kSelectionTint)) / 2,
                     (qBlue(pixel) + qBlue(kSelectionTint)) / 2);
        }
    }
    return tinted;
}

}  // namespace

TCardImageSet::TCardImageSet() : TCardImageSet(QString::fromLatin1(kEmbeddedSheetPath)) {}

TCardImageSet::TCardImageSet(const QString& sheetPath) {
    QImageReader reader(sheetPath);
    QImage sheet = reader.read();
    if (sheet.isNull()) Fail(sheetPath, QStringLiteral("cannot be read (%1)").arg(reader.errorString()));
    const QSize expected(kSheetWidth, kSheetHeight);
    if (sheet.size() != expected) {
        Fail(sheetPath, QStringLiteral("is %1 x %2 pixels, expected %3 x %4")
                            .arg(sheet.width())
                            .arg(sheet.height())
                            .arg(expected.width())
                            .arg(expected.height()));
    }
    sheet = sheet.convertToFormat(QImage::Format_ARGB32);
    Normal.reserve(kPictureCount);
    Selected.reserve(kPictureCount);
    for (int index = 0; index < kPictureCount; ++index) {
        const TSlot slot = SlotOrigin(index);
        QImage picture = sheet.copy(QRect(slot.X, slot.Y, kCardWidth, kCardHeight));
        for (int y = 0; y < kCardHeight; ++y) {
            for (int x = 0; x < kCardWidth; ++x) {
                // The mask is one bit: a soft edge would blend twice when selected.
                const int alpha = qAlpha(picture.pixel(x, y));
                if (alpha != 0 && alpha != 255) {
                    Fail(sheetPath,
                         QStringLiteral("picture %1 has alpha %2 at (%3, %4); only 0 and 255 are allowed")
                             .arg(index)
                             .arg(alpha)
                             .arg(x)
                             .arg(y));
                }
            }
        }
        // The raster engine blends premultiplied pixels directly; anything else
        // it converts on every draw, which made a repaint many times slower.
        Selected.push_back(Tinted(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        Normal.push_back(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

void TCardImageSet::Draw(QPainter& painter, int index, QPoint topLeft, TDrawStyle style) const {
    const QImage& picture =
        (style == TDrawStyle::Selected ? Selected : Normal).at(static_cast<std::size_t>(index));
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
