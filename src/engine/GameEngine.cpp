// SPDX-License-Identifier: MIT
#include "engine/GameEngine.h"

#include "engine/EngineServices.h"
#include "texts/InterfaceTexts.h"

#include <utility>

namespace tarvel {

namespace {
constexpr std::int32_t kShuffleExchanges = 1000;

bool IsCell(std::int32_t index) {
    return index >= 0 && index < kCellCount;
}
}  // namespace

TGameEngine::TGameEngine(TEngineServices& services) : Services(services) {}

void TGameEngine::Seed(std::uint32_t seed) {
    Random.Seed(seed);
}

void TGameEngine::InitDeck() {
    LayOutOrderedDeck(Board);
    NewGame();
}

void TGameEngine::NewGame() {
    ShuffleCards(Board.data(), kCellCount, kShuffleExchanges, Random);
    ForceGap(Board, kFixedGapTop, kNoCell);
    ForceGap(Board, kFixedGapSecond, kFixedGapTop);
    ResetPlay();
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

void TGameEngine::TryMove() {
    if (!IsCell(From) || From == To || Cell(From).Empty) {
        ClearSelection();
        Services.Repaint();
        return;
    }
    if (!IsCell(To)) {
        Services.Repaint();
        return;
    }
    if (!Cell(To).Empty) {
        ClearSelection();
        Services.Repaint();
        return;
    }
    if (!MoveAllowed(Board, From, To)) {
        Services.Repaint();  // the source stays selected; the next gap replaces To
        return;
    }
    RecordUndo();
    std::swap(Cell(From), Cell(To));
    ClearSelection();
    Services.Repaint();
    if (IsSolved()) {
        AnnounceWin();
    }
}

void TGameEngine::Click(TMouseButton button, std::int32_t cell) {
    SelectCell(button, cell);
    TryMove();
}

void TGameEngine::RecordUndo() {
    LastFrom = From;
    LastTo = To;
    Services.SetUndoEnabled(true);
}

void TGameEngine::UndoMove() {
    if (IsCell(LastFrom) && IsCell(LastTo)) {
        std::swap(Cell(LastTo), Cell(LastFrom));
    }
    ResetPlay();
}

bool TGameEngine::IsSolved() const {
    return IsWonLayout(Board);
}

void TGameEngine::AnnounceWin() {
    Services.ShowInformation(InterfaceTexts[txtWinCaption], InterfaceTexts[txtWinText]);
    NewGame();
}

void TGameEngine::LoadLayout(const TBoard& layout) {
    Board = layout;
    ResetPlay();
}

void TGameEngine::ResetPlay() {
    ClearSelection();
    LastFrom = kNoCell;
    LastTo = kNoCell;
    Services.SetUndoEnabled(false);
    Services.Repaint();
}

void TGameEngine::ClearSelection() {
    From = kNoCell;
    To = kNoCell;
}

}  // namespace tarvel
