// SPDX-License-Identifier: MIT
#pragma once

// Where the cells lie in the window's client area, in pixels, and which cell
// a pointer position hits.

#include "layout/BoardShape.h"

#include <cstdint>

namespace tarvel {

inline constexpr std::int32_t kCardWidth = 71;
inline constexpr std::int32_t kCardHeight = 96;
// Between two columns' pictures, between two rows' pictures, and round the
// board to the client area's edges.
inline constexpr std::int32_t kColumnGap = 7;
inline constexpr std::int32_t kRowGap = 7;
inline constexpr std::int32_t kBoardMargin = 7;
inline constexpr std::int32_t kColumnPitch = kCardWidth + kColumnGap;  // 78
inline constexpr std::int32_t kRowPitch = kCardHeight + kRowGap;       // 103

// The client area a board of `columns` x `rows` cells fills, margins
// included: the game's window, and the help's pictures of part of a board.
constexpr std::int32_t BoardWidth(std::int32_t columns) {
    return columns * kColumnPitch - kColumnGap + 2 * kBoardMargin;
}
constexpr std::int32_t BoardHeight(std::int32_t rows) {
    return rows * kRowPitch - kRowGap + 2 * kBoardMargin;
}
inline constexpr std::int32_t kClientWidth = BoardWidth(kColumnCount);
inline constexpr std::int32_t kClientHeight = BoardHeight(kRowCount);
// The board the player knows, written down once: a change here is meant.
// Every test, script and generator takes these numbers from here or from
// tarvel-layout, never writes them again.
static_assert(kColumnPitch == 78 && kRowPitch == 103);
static_assert(kClientWidth == 709 && kClientHeight == 625);

// A cell's hit rectangle in client pixels; all four edges count as inside.
struct TRect {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
};

bool PtInCardRect(const TRect& rect, std::int32_t x, std::int32_t y);

// The cell in column `column` and row `row`, counted from 0, of a board
// laid out as the game's is (of any size: the help's pictures). Left/Top is
// the picture's origin; the rectangle is one pixel wider and higher than the
// picture, as PtInCardRect is inclusive.
constexpr TRect CardRectAt(std::int32_t column, std::int32_t row) {
    const std::int32_t left = column * kColumnPitch + kBoardMargin;
    const std::int32_t top = row * kRowPitch + kBoardMargin;
    return {left, top, left + kCardWidth, top + kCardHeight};
}

// 0 <= cell < kCellCount.
constexpr TRect CardRect(std::int32_t cell) {
    return CardRectAt(cell % kColumnCount, cell / kColumnCount);
}

// The keyboard's focus frame: a band round the picture, in the gutter, one
// pixel clear of the picture so that the card's own edge stays visible.
// It never covers a neighbour's picture and stays inside the client area.
inline constexpr std::int32_t kFocusFrameClearance = 1;
inline constexpr std::int32_t kFocusFrameWidth = 3;

// The frame's outer edge round cell `cell` (0 <= cell < kCellCount); Right
// and Bottom are the first pixels past it.
constexpr TRect FocusFrameRect(std::int32_t cell) {
    const TRect card = CardRect(cell);
    constexpr std::int32_t reach = kFocusFrameClearance + kFocusFrameWidth;
    return {card.Left - reach, card.Top - reach, card.Right + reach, card.Bottom + reach};
}
static_assert(FocusFrameRect(0).Left >= 0 && FocusFrameRect(0).Top >= 0);
static_assert(FocusFrameRect(kCellCount - 1).Right <= kClientWidth &&
              FocusFrameRect(kCellCount - 1).Bottom <= kClientHeight);
static_assert(FocusFrameRect(0).Right <= CardRect(1).Left &&
                  FocusFrameRect(0).Bottom <= CardRect(kColumnCount).Top,
              "a frame never covers a neighbour's picture");

// The whole factor the board is drawn at on a dense screen: the largest up
// to `densityScale` (the screen's pixels per inch over 96, whole) whose
// client area fits in `roomWidth` x `roomHeight` (the screen's work area less
// the window's frame and menu bar); 1 when none does. Never a fraction, so
// that the pixel art stays crisp.
constexpr std::int32_t BoardScaleThatFits(std::int32_t densityScale, std::int32_t roomWidth,
                                          std::int32_t roomHeight) {
    std::int32_t scale = densityScale;
    while (scale > 1 && (scale * kClientWidth > roomWidth || scale * kClientHeight > roomHeight)) {
        --scale;
    }
    return scale < 1 ? 1 : scale;
}

// Device pixels per board pixel, as a fraction: a whole factor on a dense
// screen (Denominator 1), below 1 on a screen too small for the board.
struct TBoardScale {
    std::int32_t Numerator;
    std::int32_t Denominator;

    constexpr bool Whole() const { return Denominator == 1; }
    // A length of the board (>= 0) on the screen, floored.
    constexpr std::int32_t Scaled(std::int32_t length) const {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(length) * Numerator / Denominator);
    }
    // A pixel of the scaled board back in board pixels, floored, so that a
    // point left of or above the board stays outside it.
    constexpr std::int32_t Unscaled(std::int32_t value) const {
        const std::int64_t product = static_cast<std::int64_t>(value) * Denominator;
        const std::int64_t board =
            product >= 0 ? product / Numerator : -((-product + Numerator - 1) / Numerator);
        return static_cast<std::int32_t>(board);
    }
    // A rectangle of the board on the screen: its edges scaled, so that two
    // neighbours meet as they do on the board.
    constexpr TRect Scaled(const TRect& rect) const {
        return {Scaled(rect.Left), Scaled(rect.Top), Scaled(rect.Right), Scaled(rect.Bottom)};
    }
    friend constexpr bool operator==(const TBoardScale&, const TBoardScale&) = default;
};

// Below half a device pixel per board pixel the pictures are no longer
// legible: a room smaller than that still gets half, and the window spills.
inline constexpr TBoardScale kSmallestBoardScale{1, 2};

// The board's scale in a room of `roomWidth` x `roomHeight` device pixels
// (the work area less the window's frame and menu bar) on a screen of
// `densityScale`: BoardScaleThatFits while the board fits at one device pixel
// per board pixel; else the largest fraction at which it fits, the room's
// width over the board's or its height over the board's, whichever is less,
// and no less than kSmallestBoardScale. Drawn smoothly, not pixel for pixel.
constexpr TBoardScale BoardScaleOrShrinkThatFits(std::int32_t densityScale, std::int32_t roomWidth,
                                                 std::int32_t roomHeight) {
    if (kClientWidth <= roomWidth && kClientHeight <= roomHeight) {
        return {BoardScaleThatFits(densityScale, roomWidth, roomHeight), 1};
    }
    // Compared across: roomWidth / kClientWidth < roomHeight / kClientHeight.
    const bool widthLimits = static_cast<std::int64_t>(roomWidth) * kClientHeight <
                             static_cast<std::int64_t>(roomHeight) * kClientWidth;
    const TBoardScale fits =
        widthLimits ? TBoardScale{roomWidth, kClientWidth} : TBoardScale{roomHeight, kClientHeight};
    return 2 * fits.Numerator < fits.Denominator ? kSmallestBoardScale : fits;
}

// The cell whose hit rectangle holds (x, y), or kNoCell.
std::int32_t CellAt(std::int32_t x, std::int32_t y);

}  // namespace tarvel
