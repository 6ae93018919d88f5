// SPDX-License-Identifier: MIT
#include "engine/GameEngine.h"

#include <utility>

namespace tarvel {

namespace {
// Carries a game from deal to win on one board. A click goes into From or To, TryMove judges the
// pair, and a legal move swaps a card with a gap and is remembered in LastFrom and LastTo for a
// single undo. NewGame only rearranges the cards already on the board, so InitDeck or LoadLayout
// has to put them there first.
constexpr std::int32_t kShuffleExchanges = 1000;

bool IsCell(std::int32_t index) {
    return index >= 0 && index < kCellCount;
}
}  // namespace

void TGameEngine::Seed(std::uint32_t seed) {
    Random.Seed(seed);
}

TPlay TGameEngine::InitDeck() {
    LayOutOrderedDeck(Board);
    return NewGame();
}

TPlay TGameEngine::NewGame() {
    ShuffleCards(Board.data(), kCellCount, kShuffleExchanges, Random);
    ForceGap(Board, kFixedGapTop, kNoCell);
    // Spares the first fixed gap, which as the lowest-index gap would otherwise receive the card
    // from this cell.
    ForceGap(Board, kFixedGapSecond, kFixedGapTop);
    ResetPlay();
    return TPlay::Dealt;
}

void TGameEngine::SelectCell(TMouseButton button, std::int32_t cell) {
    if (button != TMouseButton::Left) {
        ClearSelection();
        return;
    }
    if (!IsCell(cell)) {
        return;
    }
    if (From < 0) {
        From = cell;
    } else {
        To = cell;
    }
}

TPlay TGameEngine::TryMove() {
    // Releasing on the selected card again drops the selection. IsCell comes first because Cell
    // does not check its index.
    if (!IsCell(From) || From == To || Cell(From).Empty) {
        ClearSelection();
        return TPlay::Selected;
    }
    if (!IsCell(To)) {
        return TPlay::Selected;
    }
    // A second card clears the selection and does not become the new source.
    if (!Cell(To).Empty) {
        ClearSelection();
        return TPlay::Selected;
    }
    if (!MoveAllowed(Board, From, To)) {
        return TPlay::Selected;  // the source stays selected; the next gap replaces To
    }
    // Must precede ClearSelection, which wipes From and To.
    RecordUndo();
    std::swap(Cell(From), Cell(To));
    ClearSelection();
    return IsSolved() ? TPlay::Won : TPlay::Moved;
}

TPlay TGameEngine::Click(TMouseButton button, std::int32_t cell) {
    const std::int32_t from = From;
    const std::int32_t to = To;
    SelectCell(button, cell);
    const TPlay play = TryMove();
    // Trying the same forbidden gap twice leaves the selection identical, hence Unchanged.
    return play == TPlay::Selected && From == from && To == to ? TPlay::Unchanged : play;
}

void TGameEngine::RecordUndo() {
    LastFrom = From;
    LastTo = To;
}

TPlay TGameEngine::UndoMove() {
    const bool selected = From != kNoCell;
    const bool recorded = IsCell(LastFrom) && IsCell(LastTo);
    if (recorded) {
        std::swap(Cell(LastTo), Cell(LastFrom));
    }
    ResetPlay();
    return recorded ? TPlay::Moved : selected ? TPlay::Selected : TPlay::Unchanged;
}

bool TGameEngine::IsSolved() const {
    return IsWonLayout(Board);
}

void TGameEngine::LoadLayout(const TBoard& layout) {
    Board = layout;
    ResetPlay();
}

void TGameEngine::ResetPlay() {
    ClearSelection();
    LastFrom = kNoCell;
    LastTo = kNoCell;
}

void TGameEngine::ClearSelection() {
    From = kNoCell;
    To = kNoCell;
}

}  // namespace tarvel
