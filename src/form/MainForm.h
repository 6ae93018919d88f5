// SPDX-License-Identifier: MIT
#pragma once

// What the main window does, written once for every front-end: the game, the
// menu commands, a click, the board's keys and what to paint. A front-end
// forwards its events here and carries out the services it is asked for. The
// engine decides and returns; only then does the form ask the window to show
// the outcome, and tell a listener (a screen reader's bridge) what changed.

#include "engine/GameEngine.h"
#include "form/BoardFocus.h"
#include "form/CellDescription.h"
#include "form/FormServices.h"
#include "form/MainMenu.h"
#include "scene/BoardScene.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvel {

class TBoardListener;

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

    // What a paint draws, in order: the table, every cell's picture, then
    // the focus frame while it is shown.
    TBoardScene Scene() const;

    // A button released at client pixel (x, y), which may lie outside the
    // client area; modifier keys do not matter.
    void MouseUp(TMouseButton button, std::int32_t x, std::int32_t y);
    // A button released over `cell` (kNoCell: over none), however the front-end
    // found the cell. Ends in exactly one repaint; a move enables Undo first;
    // a win then congratulates and, once the box is closed, deals again. The
    // keyboard's focus goes to the cell, and its frame is hidden.
    void ClickCell(TMouseButton button, std::int32_t cell);

    // A key on the board: the focus frame shows; a navigation key moves the
    // focus, Activate is a left click on the focus cell, Cancel a right click.
    void KeyDown(TBoardKey key);
    // The desktop's keyboard cues show or hide the focus frame.
    void SetFocusCues(bool shown);
    const TBoardFocus& Focus() const { return Keyboard; }

    // The board as a screen reader reads it, cell by cell (0 <= cell < kCellCount).
    // What it says after an input is told to the listener (TBoardListener::Said).
    std::u16string CellName(std::int32_t cell) const { return tarvel::CellName(Game.Cards(), cell); }
    TCellStates CellStates(std::int32_t cell) const {
        return CellStatesOf(Game.Cards(), cell, Game.SelFrom(), Keyboard.Cell());
    }
    // Start-up's wiring: who hears of the board's changes. Until then nobody.
    void AttachListener(TBoardListener& listener) { Listener = &listener; }

    // Whether `command` can be chosen now; a greyed one is shown so.
    bool CommandEnabled(TCommand command) const;
    // A command chosen from the menu or by its shortcut (kMainMenu); a greyed
    // one does nothing, whichever way it arrived.
    void Run(TCommand command);

    void NewGameCommand();
    void UndoCommand();
    void ExitCommand();
    void RulesCommand();
    void AboutCommand();

private:
    // The board, the selection and the focus as they were before an input:
    // what a listener is told about is the difference.
    struct TSnapshot {
        TBoard Cards;
        std::int32_t Selected;
        std::int32_t Focused;
    };
    TSnapshot Snapshot() const { return {Game.Cards(), Game.SelFrom(), Keyboard.Cell()}; }
    // What brought the change, for the words a reader hears of it.
    enum class TCause { Input, Undo, Deal };
    void Announce(const TSnapshot& before, TCause cause = TCause::Input);
    std::u16string WordsFor(const TSnapshot& before, TCause cause) const;

    // After a click: the commands' states, the board repainted, and on a win
    // the congratulation and a new deal.
    void ShowClick(TPlay play, const TSnapshot& before);
    // After a deal or an undo: the commands' states, the board repainted.
    void ShowFreshPlay();
    // Tells the front-end when a command's state differs from what it shows.
    void ShowCommandStates();

    TFormServices& Services;
    TGameEngine Game;
    TBoardFocus Keyboard;
    TBoardListener* Listener = nullptr;
    // The states the front-end was last told of; none before the first.
    std::optional<std::bitset<kCommandCount>> ShownStates;
};

}  // namespace tarvel
