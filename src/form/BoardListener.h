// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader must hear of the board after each input, for a
// front-end to raise as its desktop's accessibility events. The form compares
// the board before and after the input and tells each change once, in this
// order: the cells whose names changed, the cells whose states changed, the
// selection, the focus, and last the words a reader should say of it.

#include "form/CellDescription.h"

#include <cstdint>
#include <string_view>

namespace tarvel {

class TBoardListener {
public:
    virtual ~TBoardListener() = default;

    // A card moved into or out of the cell, or a deal or an undo changed it.
    virtual void CellRenamed(std::int32_t cell) = 0;
    // Some of the cell's states changed: those set in `changed`, and no other.
    virtual void CellStateChanged(std::int32_t cell, const TCellStates& changed) = 0;
    // The selected cell is now `selected`; either may be kNoCell.
    virtual void SelectionChanged(std::int32_t previous, std::int32_t selected) = 0;
    // The keyboard's focus cell is now `cell`.
    virtual void FocusMoved(std::int32_t cell) = 0;
    // What a reader should say now, once, of a change that no focused cell's
    // name tells: a move and where the card went, an undo, a new deal, a
    // card taken up or put back, a gap that takes no card reached. The words
    // come from the interface texts; a front-end passes them on as they are.
    virtual void Said(std::u16string_view words) = 0;

protected:
    TBoardListener() = default;
    TBoardListener(const TBoardListener&) = default;
    TBoardListener& operator=(const TBoardListener&) = default;
};

}  // namespace tarvel
