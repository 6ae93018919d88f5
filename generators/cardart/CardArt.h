// SPDX-License-Identifier: MIT
#pragma once

// Draws the 49 card pictures and the sheet that carries them, from the art
// and the places that Glyphs.h names.

#include "Glyphs.h"
#include "PixelArt.h"
#include "layout/SheetLayout.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace tarvel::cardart {

inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kWhite = 0xffffffff;
inline constexpr QRgb kRed = 0xffff0000;

// 0 <= suit < 4, 0 <= rank < 12.
QRgb SuitInk(int suit);
// Red on the ace to ten of the red suits, black on everything else.
QRgb OutlineColour(int index);

// The corner index: rank sign and small suit sign, both drawn in the suit's
// ink with their top-left at the given places; the bottom-right copy is the
// same turned through 180 degrees about the picture's centre.
QPoint RankGlyphPlace(int rank);
QPoint SmallSuitPlace(int suit);

// 0 <= index < kPictureCount; ARGB32, alpha 0 or 255. Throws TPixelArtError
// when the art it needs has a typo.
QImage DrawPicture(int index);
// kSheetColumns x kSheetRows slots, picture i in slot i, the rest transparent.
QImage DrawSheet();

}  // namespace tarvel::cardart
