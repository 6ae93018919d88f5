// SPDX-License-Identifier: MIT
#pragma once

// What the main window does, written once for every front-end: the game, the
// menu commands, a click and what to paint. A front-end forwards its events
// here and carries out the services it is asked for. The engine decides and
// returns; only then does the form ask the window to show the outcome.

#include "engine/GameEngine.h"
#include "form/FormServices.h"
#include "scene/BoardScene.h"

#include <cstdint>

namespace tarvel {

class TMainForm {
public:
    explicit TMainForm(TFormServices& services);

    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Seeds the generator with the clock's seconds and deals the first game.
    void Start(std::uint32_t seconds);

    const TGameEngine& Engine() const { return Game; }
    // The test seam (TGameEngine::LoadLayout), shown as a deal is: Undo
    // greyed, the board repainted. The game never calls it.
    void LoadLayout(const TBoard& layout);

    // What a paint draws, in order: the table, then every cell's picture.
    TBoardScene Scene() const { return DescribeBoard(Game.Cards(), Game.SelFrom()); }

    // A button released at client pixel (x, y), which may lie outside the
    // client area; modifier keys do not matter.
    void MouseUp(TMouseButton button, std::int32_t x, std::int32_t y);
    // A button released over `cell` (kNoCell: over none), however the front-end
    // found the cell. Ends in exactly one repaint; a move enables Undo first;
    // a win then congratulates and, once the box is closed, deals again.
    void ClickCell(TMouseButton button, std::int32_t cell);

    void NewGameCommand();
    void UndoCommand();
    void ExitCommand();
    void RulesCommand();
    void AboutCommand();

private:
    // After a click: Undo enabled if a card moved, the board repainted, and
    // on a win the congratulation and a new deal.
    void ShowClick(TPlay play);
    // After a deal or an undo: Undo greyed, the board repainted.
    void ShowFreshPlay();

    TFormServices& Services;
    TGameEngine Game;
};

}  // namespace tarvel
