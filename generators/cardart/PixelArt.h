// SPDX-License-Identifier: MIT
#pragma once

// Text pixel art: one character a pixel, one line a row. Kept as text so a
// picture can be read and changed in any editor and rebuilt.

#include <QImage>
#include <QPoint>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::cardart {

// A picture as written: its name, which fault reports give, and its text.
// Only text here, so nothing is parsed before main runs.
struct TArtSource {
    std::string_view Name;
    std::string_view Text;
};

// A typo in pixel art, with its place: the art's name, then row and column
// counted from 1 (row 1 is the first line after a leading newline).
class TPixelArtError : public std::runtime_error {
public:
    TPixelArtError(std::string_view art, int row, int column, const std::string& fault);
};

class TPixelArt {
public:
    // Lines of equal length of the characters ArtColour knows; a leading
    // newline (raw string style) is skipped. Throws TPixelArtError.
    explicit TPixelArt(const TArtSource& source);

    int Width() const { return width; }
    int Height() const { return static_cast<int>(rows.size()); }
    // 0 <= x < Width(), 0 <= y < Height().
    char At(int x, int y) const { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }

private:
    int width = 0;
    std::vector<std::string> rows;
};

// Parses each source in order; the first typo throws.
std::vector<TPixelArt> ParseAll(std::span<const TArtSource> sources);

// Whether `c` is one of the pixel-art characters below.
bool IsArtCharacter(char c);

// The colour a pixel-art character stands for: '.' is no pixel (returns
// false), '#' and 'S' take `ink`, the capitals K W R Y M G C B are black,
// white and the saturated colours. Other characters are no pixel; parsing
// has turned them away already.
bool ArtColour(char c, QRgb ink, QRgb& colour);

// Paints the art with its top-left at `at`, turned through 180 degrees about
// its own centre when `turned`. Pixels outside `target` are dropped.
void Stamp(QImage& target, const TPixelArt& art, QPoint at, QRgb ink, bool turned = false);

}  // namespace tarvel::cardart
