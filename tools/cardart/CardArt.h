// SPDX-License-Identifier: MIT
#pragma once

// Draws the 49 card pictures, the sheet that carries them and the program
// icon. Every pixel comes from the pixel art and the drawing code here.

#include "PixelArt.h"
#include "layout/SheetLayout.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace tarvel::cardart {

inline constexpr int kIconSize = 32;

inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kWhite = 0xffffffff;
inline constexpr QRgb kRed = 0xffff0000;

enum TSuit { kClubs, kDiamonds, kHearts, kSpades };
inline constexpr int kJack = 10;
inline constexpr int kQueen = 11;

// 0 <= suit < 4, 0 <= rank < 12.
QRgb SuitInk(int suit);
// Red on the ace to ten of the red suits, black on everything else.
QRgb OutlineColour(int index);

// The corner index: rank sign and small suit sign, both drawn in the suit's
// ink with their top-left at the given places; the bottom-right copy is the
// same turned through 180 degrees about the picture's centre.
const TPixelArt& RankGlyph(int rank);
const TPixelArt& SmallSuit(int suit);
QPoint RankGlyphPlace(int rank);
QPoint SmallSuitPlace(int suit);

const TPixelArt& Pip(int suit);
// One half of a court portrait, inside the panel, above its centre line.
const TPixelArt& PortraitHalf(int rank);

// 0 <= index < kPictureCount; ARGB32, alpha 0 or 255.
QImage DrawPicture(int index);
// kSheetColumns x kSheetRows slots, picture i in slot i, the rest transparent.
QImage DrawSheet();
// 32 x 32, 16-colour palette: a white square spiral on black.
QImage DrawProgramIcon();

}  // namespace tarvel::cardart
