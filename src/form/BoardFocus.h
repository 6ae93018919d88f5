// SPDX-License-Identifier: MIT
#pragma once

// The keyboard's place on the board: one focus cell, moved by the arrow
// keys, Home and End, and whether its frame is on show. The frame appears
// with the first key and goes with the next mouse click, as keyboard cues do
// on Windows, so a player who only uses the mouse never sees it.

#include "layout/BoardShape.h"

#include <cstdint>

namespace tarvel {

// The keys the board answers; a front-end maps its own key codes to these.
enum class TBoardKey {
    Left,      // the previous cell in ring order
    Right,     // the next cell in ring order
    Up,        // the same column, one row up; from the top row to the bottom one
    Down,      // the same column, one row down; from the bottom row to the top one
    Home,      // cell 0
    End,       // the last cell
    Activate,  // Space or Enter: a left click on the focus cell
    Cancel,    // Esc: a right click
};

// Where a navigation key takes the focus from `cell` (0 <= cell < kCellCount).
// Activate and Cancel leave it where it is.
std::int32_t FocusTarget(std::int32_t cell, TBoardKey key);

class TBoardFocus {
public:
    // 0 <= Cell() < kCellCount at all times.
    std::int32_t Cell() const { return At; }
    bool FrameShown() const { return Shown; }

    // A key on the board: the frame shows and a navigation key moves the cell.
    void Key(TBoardKey key);
    // The mouse put the focus on `cell` (a cell, or kNoCell for no cell, which
    // leaves it where it was) and hides the frame.
    void Clicked(std::int32_t cell);
    // The desktop's keyboard cues say whether the frame shows.
    void SetFrameShown(bool shown) { Shown = shown; }

private:
    std::int32_t At = 0;
    bool Shown = false;
};

}  // namespace tarvel
