// SPDX-License-Identifier: MIT
#pragma once

// What the board view draws, in what order and where, computed from the game's
// state without any toolkit: every front-end paints this and nothing else.

#include "engine/Board.h"
#include "layout/BoardGeometry.h"

#include <array>
#include <cstdint>

namespace tarvel {

// The sheet's picture for a cell: the card's own (its deck index), or the gap's.
std::int32_t PictureOf(const TCard& card);

struct TCellPicture {
    TRect Rect;            // Left/Top is where the picture's top-left pixel goes
    std::int32_t Picture;  // 0 <= Picture < kPictureCount
    bool Selected;         // drawn tinted with kSelectionTint
};

// The keyboard's focus frame as four filled bars (top, bottom, left, right)
// that do not overlap; each Right and Bottom is the first pixel past its bar.
struct TFocusFrame {
    bool Shown;
    std::uint32_t Colour;  // 0xAARRGGBB
    std::array<TRect, 4> Bars;
};

// Painted in this order: the whole client area filled in the table's colour
// (also where a larger window shows more of it), then each cell's picture
// from cell 0 to the last, then the focus frame when it is shown.
struct TBoardScene {
    std::uint32_t TableColour;  // 0xAARRGGBB
    std::array<TCellPicture, kCellCount> Cells;
    TFocusFrame Frame;
};

// `selected` is the selected cell or kNoCell; `framed` the cell the focus
// frame surrounds, or kNoCell while the frame is hidden.
TBoardScene DescribeBoard(const TBoard& cards, std::int32_t selected, std::int32_t framed = kNoCell);

}  // namespace tarvel
