// SPDX-License-Identifier: MIT
#pragma once

// Text pixel art: one character a pixel, one line a row. Kept as text so a
// picture can be read and changed in any editor and rebuilt.

#include <QImage>
#include <QPoint>

#include <string>
#include <string_view>
#include <vector>

namespace tarvel::cardart {

class TPixelArt {
public:
    // Lines of equal length; a leading newline (raw string style) is skipped.
    explicit TPixelArt(std::string_view text);

    int Width() const { return width; }
    int Height() const { return static_cast<int>(rows.size()); }
    // 0 <= x < Width(), 0 <= y < Height().
    char At(int x, int y) const { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }

private:
    int width = 0;
    std::vector<std::string> rows;
};

// The colour a pixel-art character stands for: '.' is no pixel (returns
// false), '#' and 'S' take `ink`, the capitals K W R Y M G C B are black,
// white and the saturated colours.
bool ArtColour(char c, QRgb ink, QRgb& colour);

// Paints the art with its top-left at `at`, turned through 180 degrees about
// its own centre when `turned`. Pixels outside `target` are dropped.
void Stamp(QImage& target, const TPixelArt& art, QPoint at, QRgb ink, bool turned = false);

}  // namespace tarvel::cardart
