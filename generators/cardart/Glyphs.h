// SPDX-License-Identifier: MIT
#pragma once

// What the card faces are made of: the pixel art of the corner signs, pips,
// portraits and the gap's weave, and where the drawing code puts each. Places
// are pixels from a picture's top-left; double-ended cards repeat everything
// above the middle turned through a half turn about the picture's centre.

#include "PixelArt.h"
#include "layout/BoardGeometry.h"
#include "layout/BoardShape.h"

#include <QPoint>

#include <array>
#include <span>

namespace tarvel::cardart {

enum TSuit { kClubs, kDiamonds, kHearts, kSpades };
inline constexpr int kAce = 0;
inline constexpr int kTen = 9;
inline constexpr int kJack = 10;
inline constexpr int kQueen = 11;

// A picture's last column and row.
inline constexpr int kRight = kCardWidth - 1;
inline constexpr int kBottom = kCardHeight - 1;

// Pixels within this many steps of a corner, along the edges, are cut away.
inline constexpr int kCornerCut = 1;

// The art, parsed on first use; a typo throws TPixelArtError.
// 0 <= rank < kRankCount, 0 <= suit < kSuitCount, kJack or kQueen for a portrait.
const TPixelArt& RankGlyph(int rank);
const TPixelArt& SmallSuit(int suit);
const TPixelArt& Pip(int suit);
// One half of a court portrait, inside the panel, above its centre line.
const TPixelArt& PortraitHalf(int rank);
// One tile of the gap's texture, repeated across the inside of the outline.
const TPixelArt& GapWeave();

// The corner index: the rank sign above the small suit sign, each centred on
// one column (a sign of even width leans right of it).
inline constexpr int kIndexColumn = 7;
inline constexpr int kRankSignTop = 4;
inline constexpr int kSuitSignTop = 15;

// Pip columns, and pip centres' heights in half pixels, so that a pip of
// even height centred on the card's middle line sits on whole pixels.
inline constexpr int kPipLeft = 20;
inline constexpr int kPipCentre = kRight / 2;
inline constexpr int kPipRight = kRight - kPipLeft;
inline constexpr int kPipTop2 = 35;
inline constexpr int kPipMiddle2 = kBottom;
// The nine and ten stand in four even rows, from the top row to its turned copy.
inline constexpr int kPipUpper2 = kPipTop2 + (2 * kPipMiddle2 - 2 * kPipTop2) / 3;
// The seven's and eight's centre pips: halfway from the top row to the middle.
inline constexpr int kPipBetween2 = (kPipTop2 + kPipMiddle2) / 2;
// The ten's centre pips: halfway between the first two rows.
inline constexpr int kPipTenth2 = (kPipTop2 + kPipUpper2) / 2;

struct TPipPlace {
    int Column;
    int Centre2;
    bool Paired;  // drawn again turned through a half turn about the card's centre
};
inline constexpr bool kPaired = true;
inline constexpr bool kSingle = false;

inline constexpr TPipPlace kTwoPips[] = {{kPipCentre, kPipTop2, kPaired}};
inline constexpr TPipPlace kThreePips[] = {{kPipCentre, kPipTop2, kPaired},
                                           {kPipCentre, kPipMiddle2, kSingle}};
inline constexpr TPipPlace kFourPips[] = {{kPipLeft, kPipTop2, kPaired}, {kPipRight, kPipTop2, kPaired}};
inline constexpr TPipPlace kFivePips[] = {
    {kPipLeft, kPipTop2, kPaired}, {kPipRight, kPipTop2, kPaired}, {kPipCentre, kPipMiddle2, kSingle}};
inline constexpr TPipPlace kSixPips[] = {{kPipLeft, kPipTop2, kPaired},
                                         {kPipRight, kPipTop2, kPaired},
                                         {kPipLeft, kPipMiddle2, kSingle},
                                         {kPipRight, kPipMiddle2, kSingle}};
inline constexpr TPipPlace kSevenPips[] = {{kPipLeft, kPipTop2, kPaired},
                                           {kPipRight, kPipTop2, kPaired},
                                           {kPipLeft, kPipMiddle2, kSingle},
                                           {kPipRight, kPipMiddle2, kSingle},
                                           {kPipCentre, kPipBetween2, kSingle}};
inline constexpr TPipPlace kEightPips[] = {{kPipLeft, kPipTop2, kPaired},
                                           {kPipRight, kPipTop2, kPaired},
                                           {kPipLeft, kPipMiddle2, kSingle},
                                           {kPipRight, kPipMiddle2, kSingle},
                                           {kPipCentre, kPipBetween2, kPaired}};
inline constexpr TPipPlace kNinePips[] = {{kPipLeft, kPipTop2, kPaired},
                                          {kPipRight, kPipTop2, kPaired},
                                          {kPipLeft, kPipUpper2, kPaired},
                                          {kPipRight, kPipUpper2, kPaired},
                                          {kPipCentre, kPipMiddle2, kSingle}};
inline constexpr TPipPlace kTenPips[] = {{kPipLeft, kPipTop2, kPaired},
                                         {kPipRight, kPipTop2, kPaired},
                                         {kPipLeft, kPipUpper2, kPaired},
                                         {kPipRight, kPipUpper2, kPaired},
                                         {kPipCentre, kPipTenth2, kPaired}};
// Indexed by rank - 1, the two to the ten.
inline constexpr std::array<std::span<const TPipPlace>, kTen> kPipLayouts = {
    kTwoPips, kThreePips, kFourPips, kFivePips, kSixPips, kSevenPips, kEightPips, kNinePips, kTenPips};

// The large suit signs as regions of the plane, for the aces: u runs -1..1
// across the sign's box, v -1..1 down it. Sampled at pixel centres they give
// hard-edged signs at any box size.
bool InSuitShape(int suit, double u, double v);

// The ace's large sign fills a box centred on the card, one size a suit.
struct TBoxSize {
    int Width;
    int Height;
};
inline constexpr std::array<TBoxSize, kSuitCount> kAceSigns = {{{29, 32}, {23, 32}, {29, 32}, {41, 48}}};
// The ace of spades carries the pack's ornament: a white line inlaid where
// the spade is deeper than kInlayDepth pixels and no deeper than one more,
// and a yellow diamond with a red one inside it, raised above the centre.
inline constexpr int kInlayDepth = 2;
inline constexpr TBoxSize kOrnamentOuter = {11, 16};
inline constexpr TBoxSize kOrnamentInner = {5, 8};
inline constexpr int kOrnamentRise = 4;

// The court panel: a one-pixel black frame, symmetric under a half turn,
// the portrait just inside it and the suit's pip in its top-right corner,
// kCourtPipClearance pixels clear of the frame.
inline constexpr int kPanelLeft = 14;
inline constexpr int kPanelTop = 8;
inline constexpr int kPanelRight = kRight - kPanelLeft;
inline constexpr int kPanelBottom = kBottom - kPanelTop;
inline constexpr QPoint kPortraitPlace = {kPanelLeft + 1, kPanelTop + 1};
inline constexpr int kCourtPipClearance = 1;

}  // namespace tarvel::cardart
