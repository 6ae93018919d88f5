// SPDX-License-Identifier: MIT
#pragma once

// The game: the board, the selection, the one-level undo record and the
// generator, for the whole run. It reaches the window only through the
// services it is given.

#include "engine/Board.h"
#include "engine/RandomGenerator.h"

#include <cstdint>

namespace tarvel {

class TEngineServices;

// Only the left button selects; every other button clears the selection.
enum class TMouseButton { Left, Right, Middle, Other };

class TGameEngine {
public:
    // The board starts as 54 gaps, every cell index as kNoCell.
    explicit TGameEngine(TEngineServices& services);

    TGameEngine(const TGameEngine&) = delete;
    TGameEngine& operator=(const TGameEngine&) = delete;

    // Once per run, before InitDeck.
    void Seed(std::uint32_t seed);

    // Lays out the ordered deck on the fresh board and deals the first game.
    void InitDeck();

    // Shuffles the current board, forces the two fixed gaps, clears the
    // selection and the undo record, greys Undo and repaints.
    void NewGame();

    // One button release over cell `cell` (kNoCell: over no cell), the one
    // way a click reaches the game: SelectCell, then TryMove.
    void Click(TMouseButton button, std::int32_t cell);

    // Takes back the recorded move, if any; clears selection and record,
    // greys Undo and repaints.
    void UndoMove();

    bool IsSolved() const;

    // The test seam: puts a given layout on the board as a deal would leave
    // it (nothing selected, nothing to undo, Undo greyed, repainted), so that
    // tests and tools start from a known position. The game never calls it.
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
    // tests for a win). Always ends in a repaint.
    void TryMove();
    // Records the move about to be made from SelFrom to SelTo; enables Undo.
    void RecordUndo();
    // Congratulates and, once the player has closed the box, deals again.
    void AnnounceWin();
    // After a deal, an undo or a loaded layout: nothing selected, nothing to
    // undo, Undo greyed, the board repainted.
    void ResetPlay();
    void ClearSelection();
    TCard& Cell(std::int32_t index) { return Board[static_cast<std::size_t>(index)]; }

    TEngineServices& Services;
    TRandomGenerator Random;
    TBoard Board{};
    std::int32_t From = kNoCell;
    std::int32_t To = kNoCell;
    std::int32_t LastFrom = kNoCell;
    std::int32_t LastTo = kNoCell;
};

}  // namespace tarvel
