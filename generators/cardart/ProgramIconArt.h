// SPDX-License-Identifier: MIT
#pragma once

// Draws the program icon, which the build embeds beside the card sheet.

#include <QImage>

namespace tarvel::cardart {

inline constexpr int kIconSize = 32;

// kIconSize square, 16-colour palette: a white square spiral on black.
QImage DrawProgramIcon();

// The same spiral `size` pixels square (16 or more): each of its cells a
// whole number of pixels, the spiral centred on the black ground, so that
// every size is crisp. 32 gives DrawProgramIcon().
QImage DrawProgramIcon(int size);

// The sizes of the Windows icon file: small icons at 100, 125 and 150 %,
// large ones, Explorer's, and the largest.
inline constexpr int kWindowsIconSizes[] = {16, 20, 24, 32, 48, 64, 256};

// The Windows icon file of every size above: 32-bit pictures with their
// masks, the largest as PNG.
QByteArray WindowsIconFile();

}  // namespace tarvel::cardart
