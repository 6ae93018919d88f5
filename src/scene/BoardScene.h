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

// Painted in this order: the whole client area filled in the table's colour
// (also where a larger window shows more of it), then each cell's picture
// from cell 0 to the last.
struct TBoardScene {
    std::uint32_t TableColour;  // 0xAARRGGBB
    std::array<TCellPicture, kCellCount> Cells;
};

// `selected` is the selected cell or kNoCell.
TBoardScene DescribeBoard(const TBoard& cards, std::int32_t selected);

}  // namespace tarvel
