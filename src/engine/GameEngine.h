// SPDX-License-Identifier: MIT
#pragma once

// The game: the board, the selection, the one-level undo record and the
// generator, for the whole run. It changes the state and says what happened;
// what the window does about it is the form's (form/MainForm.h).

#include "engine/Board.h"
#include "engine/RandomGenerator.h"

#include <cstdint>

namespace tarvel {

// Only the left button selects; every other button clears the selection.
enum class TMouseButton { Left, Right, Middle, Other };

// What a call did to the game.
enum class TPlay {
    Unchanged,  // board and selection as they were
    Selected,   // the selection changed, the board did not
    Moved,      // a card moved (or a move was taken back); the selection is clear
    Won,        // a card moved and the board is won; it stays won until NewGame
    Dealt,      // a new deal lies on the board
};

class TGameEngine {
public:
    // The board starts as 54 gaps, every cell index as kNoCell.
    TGameEngine() = default;

    TGameEngine(const TGameEngine&) = delete;
    TGameEngine& operator=(const TGameEngine&) = delete;

    // Once per run, before InitDeck.
    void Seed(std::uint32_t seed);

    // Lays out the ordered deck on the fresh board and deals the first game.
    TPlay InitDeck();

    // Shuffles the current board, forces the two fixed gaps, clears the
    // selection and the undo record. Always Dealt.
    TPlay NewGame();

    // One button release over cell `cell` (kNoCell: over no cell), the one
    // way a click reaches the game: SelectCell, then TryMove. A winning move
    // leaves the won board in place: dealing again is the caller's, after
    // the congratulation.
    [[nodiscard]] TPlay Click(TMouseButton button, std::int32_t cell);

    // Takes back the recorded move, if any (Moved), and clears selection and
    // record; Selected when only a selection was dropped.
    TPlay UndoMove();

    bool IsSolved() const;
    // Whether UndoMove would take a move back.
    bool CanUndo() const { return LastFrom != kNoCell; }

    // The test seam: puts a given layout on the board as a deal would leave
    // it (nothing selected, nothing to undo), so that tests and tools start
    // from a known position. The game never calls it.
    void LoadLayout(const TBoard& layout);

    const TBoard& Cards() const { return Board; }
    std::int32_t SelFrom() const { return From; }
    std::int32_t SelTo() const { return To; }
    std::int32_t UndoFrom() const { return LastFrom; }
    std::int32_t UndoTo() const { return LastTo; }

private:
    // Stores the release into the selection. Any button but the left one
    // clears the selection, wherever it was released.
    void SelectCell(TMouseButton button, std::int32_t cell);
    // Evaluates the selection: clears it, keeps it, or makes the move (then
    // tests for a win).
    TPlay TryMove();
    // Records the move about to be made from SelFrom to SelTo.
    void RecordUndo();
    // After a deal, an undo or a loaded layout: nothing selected, nothing to undo.
    void ResetPlay();
    void ClearSelection();
    TCard& Cell(std::int32_t index) { return Board[static_cast<std::size_t>(index)]; }

    TRandomGenerator Random;
    TBoard Board{};
    std::int32_t From = kNoCell;
    std::int32_t To = kNoCell;
    std::int32_t LastFrom = kNoCell;
    std::int32_t LastTo = kNoCell;
};

}  // namespace tarvel
