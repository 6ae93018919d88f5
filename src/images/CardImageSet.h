// SPDX-License-Identifier: MIT
#pragma once

// The 49 card pictures (48 faces by CardImageIndex, 48 the gap), 71 x 96
// each, with transparent corners, drawn normally or tinted aqua.

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <vector>

class QPainter;

namespace tarvel {

enum class TDrawStyle { Normal, Selected };

// Where the build embeds the sheet (layout/SheetLayout.h), alpha 0 or 255.
inline constexpr char kEmbeddedSheetPath[] = ":/tarvel/cards.png";

class TCardImageSet {
public:
    // Loads the sheet embedded in the executable. Throws std::runtime_error
    // naming what failed when the sheet is missing or malformed.
    TCardImageSet();

    // Loads a sheet from a file or resource path; same errors.
    explicit TCardImageSet(const QString& sheetPath);

    // 0 <= index < kPictureCount. Transparent pixels leave the destination as it is.
    void Draw(QPainter& painter, int index, QPoint topLeft, TDrawStyle style) const;

    // The picture as drawn in the normal style (premultiplied ARGB32; with
    // alpha only 0 or 255 its colours are those of the sheet).
    const QImage& Picture(int index) const;

private:
    // Premultiplied, the raster engine's own format, so drawing converts nothing.
    std::vector<QImage> Normal;
    std::vector<QImage> Selected;
};

}  // namespace tarvel
