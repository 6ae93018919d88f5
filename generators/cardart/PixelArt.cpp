// SPDX-License-Identifier: MIT
#include "PixelArt.h"

#include <QString>

#include <algorithm>
#include <array>

namespace tarvel::cardart {

namespace {

// Turns text pictures into checked grids of characters and paints them onto images. The
// constructor splits the text into rows and rejects unknown characters and uneven rows, so Stamp
// can walk a full rectangle without checking again. Characters become colours only while stamping,
// which lets one parsed picture be painted in different inks.
constexpr char kNoPixel = '.';
// '#' in the signs, 'S' in the portraits, where it reads as the suit's cloth.
constexpr std::string_view kInkCharacters = "#S";

struct TArtColour {
    char Character;
    QRgb Colour;
};
constexpr std::array<TArtColour, 8> kFixedColours = {{
    {'K', 0xff000000},
    {'W', 0xffffffff},
    {'R', 0xffff0000},
    {'Y', 0xffffff00},
    {'M', 0xffff00ff},
    {'G', 0xff00ff00},
    {'C', 0xff00ffff},
    {'B', 0xff0000ff},
}};

// The result points into the constant table, so it stays valid; null means the character has no
// fixed colour.
const TArtColour* FixedColour(char c) {
    const auto found = std::find_if(kFixedColours.begin(), kFixedColours.end(),
                                    [c](const TArtColour& entry) { return entry.Character == c; });
    return found == kFixedColours.end() ? nullptr : &*found;
}

// Quoted when printable, so a stray space or tab is visible in the report.
std::string Shown(char c) {
    // Plain char may be signed; without the cast a byte such as 0xe9 could turn negative and print
    // wrongly.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f) return std::string("'") + c + "'";
    return QStringLiteral("byte 0x%1").arg(byte, 2, 16, QLatin1Char('0')).toStdString();
}

}  // namespace

TPixelArtError::TPixelArtError(std::string_view art, int row, int column, const std::string& fault)
    : std::runtime_error("pixel art \"" + std::string(art) + "\", row " + std::to_string(row) + ", column " +
                         std::to_string(column) + ": " + fault) {}

TPixelArt::TPixelArt(const TArtSource& source) {
    std::string_view text = source.Text;
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    // A final newline adds no row, since nothing is left after it; a blank line further up becomes
    // an empty row and fails the width check.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The row is copied, so the source text need not outlive the picture. With no newline
        // left, the count is npos and takes the rest.
        rows.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    if (rows.empty() || rows.front().empty()) throw TPixelArtError(source.Name, 1, 1, "no pixels");
    width = static_cast<int>(rows.front().size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        const int rowNumber = static_cast<int>(y) + 1;
        for (std::size_t x = 0; x < row.size(); ++x) {
            // Characters are checked before the row's length, so a row with both faults reports
            // the character.
            if (!IsArtCharacter(row[x])) {
                throw TPixelArtError(source.Name, rowNumber, static_cast<int>(x) + 1,
                                     "unknown character " + Shown(row[x]));
            }
        }
        // A ragged row is a typo in the art, not a design choice.
        const int length = static_cast<int>(row.size());
        if (length != width) {
            // The column is the first one missing or in excess: against a width of 8, a row of 5
            // reports column 6 and a row of 10 column 9.
            throw TPixelArtError(
                source.Name, rowNumber, std::min(length, width) + 1,
                "the row is " + std::to_string(length) + " pixels wide, the first " + std::to_string(width));
        }
    }
}

std::vector<TPixelArt> ParseAll(std::span<const TArtSource> sources) {
    std::vector<TPixelArt> parsed;
    parsed.reserve(sources.size());
    for (const TArtSource& source : sources) parsed.emplace_back(source);
    return parsed;
}

bool IsArtCharacter(char c) {
    return c == kNoPixel || kInkCharacters.find(c) != std::string_view::npos || FixedColour(c) != nullptr;
}

// On false, `colour` is left untouched.
bool ArtColour(char c, QRgb ink, QRgb& colour) {
    if (kInkCharacters.find(c) != std::string_view::npos) {
        colour = ink;
        return true;
    }
    if (const TArtColour* fixed = FixedColour(c)) {
        colour = fixed->Colour;
        return true;
    }
    return false;
}

void Stamp(QImage& target, const TPixelArt& art, QPoint at, QRgb ink, bool turned) {
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            QRgb colour = 0;
            if (!ArtColour(art.At(x, y), ink, colour)) continue;
            // Turning mirrors both axes: in art 5 wide, column 0 lands on 4 and column 2 stays
            // put.
            const int tx = at.x() + (turned ? art.Width() - 1 - x : x);
            const int ty = at.y() + (turned ? art.Height() - 1 - y : y);
            if (target.valid(tx, ty)) target.setPixel(tx, ty, colour);
        }
    }
}

}  // namespace tarvel::cardart
