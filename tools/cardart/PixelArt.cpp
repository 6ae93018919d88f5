// SPDX-License-Identifier: MIT
#include "PixelArt.h"

#include <stdexcept>

namespace tarvel::cardart {

TPixelArt::TPixelArt(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    // Each pass cuts one line off the front: "\n.#\n##" gives the rows ".#" and "##". A trailing
    // newline adds no row, because the text is then empty and the loop ends.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        rows.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    if (rows.empty()) throw std::logic_error("empty pixel art");
    // The first row sets the width that the others must match, so At can index any row up to
    // Width().
    width = static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        // A ragged row is a typo in the art, not a design choice.
        if (static_cast<int>(row.size()) != width) throw std::logic_error("ragged pixel art row: " + row);
    }
}

// Leaves `colour` untouched when it returns false, so the caller must test the result first.
bool ArtColour(char c, QRgb ink, QRgb& colour) {
    switch (c) {
        case '.':
            return false;
        case '#':
        case 'S':
            colour = ink;
            return true;
        case 'K':
            colour = qRgb(0, 0, 0);
            return true;
        case 'W':
            colour = qRgb(255, 255, 255);
            return true;
        case 'R':
            colour = qRgb(255, 0, 0);
            return true;
        case 'Y':
            colour = qRgb(255, 255, 0);
            return true;
        case 'M':
            colour = qRgb(255, 0, 255);
            return true;
        case 'G':
            colour = qRgb(0, 255, 0);
            return true;
        case 'C':
            colour = qRgb(0, 255, 255);
            return true;
        case 'B':
            colour = qRgb(0, 0, 255);
            return true;
        default:
            // The constructor checks only the shape, so a wrong character goes unnoticed until the
            // art is stamped.
            throw std::logic_error(std::string("unknown pixel art character '") + c + "'");
    }
}

void Stamp(QImage& target, const TPixelArt& art, QPoint at, QRgb ink, bool turned) {
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            QRgb colour = 0;
            if (!ArtColour(art.At(x, y), ink, colour)) continue;
            // `at` stays the top-left of the whole box even when turned: in art 6 wide, column 0
            // lands at at.x() + 5. Blank margins turn too, so the heart pip's empty bottom row
            // becomes its top row.
            const int tx = at.x() + (turned ? art.Width() - 1 - x : x);
            const int ty = at.y() + (turned ? art.Height() - 1 - y : y);
            if (target.valid(tx, ty)) target.setPixel(tx, ty, colour);
        }
    }
}

}  // namespace tarvel::cardart
