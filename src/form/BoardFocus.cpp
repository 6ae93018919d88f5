// SPDX-License-Identifier: MIT
#include "form/BoardFocus.h"

namespace tarvel {

// Treats the board as a closed ring of cell numbers for the focus and keeps the frame's flag
// beside it: a key sets the flag, a click clears it.
std::int32_t FocusTarget(std::int32_t cell, TBoardKey key) {
    switch (key) {
        case TBoardKey::Left:
            // kCellCount is added first because % keeps a minus sign: from cell 0, -1 would stay
            // -1 instead of wrapping to the last cell.
            return (cell + kCellCount - 1) % kCellCount;
        case TBoardKey::Right:
            return (cell + 1) % kCellCount;
        case TBoardKey::Up:
            return (cell + kCellCount - kColumnCount) % kCellCount;
        case TBoardKey::Down:
            return (cell + kColumnCount) % kCellCount;
        case TBoardKey::Home:
            return 0;
        case TBoardKey::End:
            return kCellCount - 1;
        case TBoardKey::Activate:
        case TBoardKey::Cancel:
            break;
    }
    return cell;
}

void TBoardFocus::Key(TBoardKey key) {
    At = FocusTarget(At, key);
    Shown = true;
}

void TBoardFocus::Clicked(std::int32_t cell) {
    if (cell >= 0 && cell < kCellCount) {
        At = cell;
    }
    Shown = false;
}

}  // namespace tarvel
