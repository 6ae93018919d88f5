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

// Where the build embeds the sheet: 4 x 13 slots of 71 x 96, picture i in
// slot i (column i mod 4, row i div 4), alpha 0 or 255.
inline constexpr char kEmbeddedSheetPath[] = ":/tarvel/cards.png";
// The selected style mixes every opaque pixel half and half with this.
inline constexpr QRgb kSelectedBlend = 0xff00ffff;

class TCardImageSet {
public:
    // Loads the sheet embedded in the executable. Throws std::runtime_error
    // naming what failed when the sheet is missing or malformed.
    TCardImageSet();

    // Loads a sheet from a file or resource path; same errors.
    explicit TCardImageSet(const QString& sheetPath);

    static constexpr int kPictureCount = 49;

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
