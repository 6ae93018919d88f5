// SPDX-License-Identifier: MIT
#pragma once

// The 49 card pictures (48 faces by CardImageIndex, 48 the gap), 71 x 96
// each, with transparent corners, drawn normally or tinted aqua.

#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace tarvel {

enum class TDrawStyle { Normal, Selected };

// Where the build embeds the sheet: raw pixels as layout/SheetLayout.h
// describes them, stored uncompressed, alpha 0 or 255.
inline constexpr char kEmbeddedSheetPath[] = ":/tarvel/cards.argb32";

class TCardImageSet {
public:
    // Wraps the sheet embedded in the executable, neither decoding nor
    // copying it; the build has checked its mask. Throws std::runtime_error
    // naming what failed when the sheet is missing, compressed or of the
    // wrong length.
    TCardImageSet();

    // Reads a sheet from an image file or resource path in any format Qt
    // reads. Throws std::runtime_error naming what failed when the sheet
    // cannot be read, is of the wrong size, or has a mask of more than one bit.
    explicit TCardImageSet(const QString& sheetPath);

    // Wraps raw sheet pixels (layout/SheetLayout.h), which must outlive the
    // set; `name` is what an error message calls them. Throws as the above
    // when they are of the wrong length or their mask is more than one bit.
    TCardImageSet(QByteArrayView pixels, const QString& name);

    // For a destination that is `background` under every picture, as the
    // table is: from then on each picture is drawn opaque, its transparent
    // pixels in that colour, so that drawing it is a plain copy, not a blend.
    void FlattenOnto(QRgb background);

    // 0 <= index < kPictureCount. Transparent pixels leave the destination as
    // it is, or show the background given to FlattenOnto.
    void Draw(QPainter& painter, int index, QPoint topLeft, TDrawStyle style) const;

    // The picture as the sheet holds it, transparent corners and all
    // (premultiplied ARGB32; with alpha only 0 or 255 its colours are those
    // of the sheet).
    const QImage& Picture(int index) const;

private:
    // Sheet over raw pixels, once their length is right.
    void WrapRaw(QByteArrayView pixels, const QString& name);
    void CutPictures();
    // What Draw draws for the picture and style.
    const QImage& Drawn(int index, TDrawStyle style) const;

    // Premultiplied ARGB32, the raster engine's own format, so drawing
    // converts nothing; the pictures are views into it.
    QImage Sheet;
    // Sheet wraps the pixels where they lie in the executable's read-only
    // data (not a copy, not memory a caller lent).
    bool SheetInExecutable = false;
    std::vector<QImage> Normal;
    // The same, flattened onto the background (RGB32), once one is set.
    std::optional<QRgb> Background;
    QImage FlatSheet;
    std::vector<QImage> FlatNormal;
    // Each tinted (and flattened) on its first draw: a game selects few of
    // the 49, and start-up need wait for none of them.
    mutable std::vector<QImage> Selected;
};

}  // namespace tarvel
