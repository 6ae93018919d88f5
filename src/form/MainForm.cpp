// SPDX-License-Identifier: MIT
#include "form/MainForm.h"

#include "form/BoardListener.h"
#include "layout/BoardGeometry.h"

namespace tarvel {

// Passes input on to the engine and the focus, then shows the outcome to the window and the
// listener. An input that can change the cards, the selection or the focus cell runs in a fixed
// order: take a snapshot, make the change, repaint, and let Announce report the difference. The
// snapshot must come first, as the form keeps no other record of the old board. Scene reads Game
// and Keyboard as they stand, so both must be up to date before Repaint is asked for.
TMainForm::TMainForm(TFormServices& services) : Services(services) {}

void TMainForm::Start(std::uint32_t seconds) {
    // Nothing is announced: the board is new, no reader has read it yet.
    Game.Seed(seconds);
    Game.InitDeck();
    ShowFreshPlay();
}

void TMainForm::LoadLayout(const TBoard& layout) {
    const TSnapshot before = Snapshot();
    Game.LoadLayout(layout);
    ShowFreshPlay();
    Announce(before, TCause::Deal);
}

TBoardScene TMainForm::Scene() const {
    return DescribeBoard(Game.Cards(), Game.SelFrom(), Keyboard.FrameShown() ? Keyboard.Cell() : kNoCell);
}

void TMainForm::MouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
    ClickCell(button, CellAt(x, y));
}

// The snapshot precedes the focus change, so a click on another cell is also announced as a focus
// move.
void TMainForm::ClickCell(TMouseButton button, std::int32_t cell) {
    const TSnapshot before = Snapshot();
    // Before the click, whose repaint must already leave the frame out.
    Keyboard.Clicked(cell);
    ShowClick(Game.Click(button, cell), before);
}

void TMainForm::KeyDown(TBoardKey key) {
    const TSnapshot before = Snapshot();
    // Activate and Cancel pass through here too: the cell stays, but the frame is on before the
    // click's repaint.
    Keyboard.Key(key);
    // The one click path, so a key does exactly what the mouse does there.
    switch (key) {
        case TBoardKey::Activate:
            ShowClick(Game.Click(TMouseButton::Left, Keyboard.Cell()), before);
            break;
        case TBoardKey::Cancel:
            ShowClick(Game.Click(TMouseButton::Right, Keyboard.Cell()), before);
            break;
        // The game is untouched here, so no command state needs checking. The repaint is needed
        // even if the cell stayed the same, because the frame may have just appeared.
        default:
            Services.Repaint();
            Announce(before);
            break;
    }
}

void TMainForm::SetFocusCues(bool shown) {
    // Only the frame can change here, not the focus cell, so there is nothing to announce.
    if (shown != Keyboard.FrameShown()) {
        Keyboard.SetFrameShown(shown);
        Services.Repaint();
    }
}

bool TMainForm::CommandEnabled(TCommand command) const {
    switch (command) {
        case TCommand::Undo:
            return Game.CanUndo();
        default:
            return true;
    }
}

void TMainForm::Run(TCommand command) {
    if (!CommandEnabled(command)) {
        return;
    }
    switch (command) {
        case TCommand::NewGame:
            NewGameCommand();
            break;
        case TCommand::Exit:
            ExitCommand();
            break;
        case TCommand::Undo:
            UndoCommand();
            break;
        case TCommand::Rules:
            RulesCommand();
            break;
        case TCommand::About:
            AboutCommand();
            break;
    }
}

void TMainForm::NewGameCommand() {
    const TSnapshot before = Snapshot();
    Game.NewGame();
    ShowFreshPlay();
    Announce(before, TCause::Deal);
}

// Does not ask CanUndo itself: that check is made in Run, and a direct call skips it.
void TMainForm::UndoCommand() {
    const TSnapshot before = Snapshot();
    Game.UndoMove();
    ShowFreshPlay();
    Announce(before, TCause::Undo);
}

void TMainForm::ExitCommand() {
    Services.CloseMainWindow();
}

void TMainForm::RulesCommand() {
    // Checked at every command, so a file put there meanwhile is found.
    if (Services.HelpFileExists()) {
        Services.ShowHelp();
    } else {
        Services.ShowError(txtErrorCaption, txtHelpMissing);
    }
}

void TMainForm::AboutCommand() {
    Services.ShowAboutBox();
}

void TMainForm::ShowClick(TPlay play, const TSnapshot& before) {
    ShowCommandStates();
    // Every release is repainted, a won board too: the player sees the last
    // card in place before the congratulation, and a reader hears it.
    Services.Repaint();
    Announce(before);
    if (play == TPlay::Won) {
        // A second snapshot, because the winning move has already been announced; compared with
        // `before`, the new deal would be mixed with that move.
        const TSnapshot won = Snapshot();
        Services.ShowInformation(txtWinCaption, txtWinText);
        Game.NewGame();
        ShowFreshPlay();
        Announce(won, TCause::Deal);
    }
}

void TMainForm::ShowFreshPlay() {
    ShowCommandStates();
    Services.Repaint();
}

void TMainForm::ShowCommandStates() {
    std::bitset<kCommandCount> states;
    // Relies on the TCommand values running from 0 to kCommandCount - 1, each serving as its own
    // bit's index.
    for (std::size_t command = 0; command < kCommandCount; ++command) {
        states[command] = CommandEnabled(static_cast<TCommand>(command));
    }
    // An empty ShownStates differs from every bitset, so the first call tells the front-end
    // whatever the states are.
    if (states != ShownStates) {
        ShownStates = states;
        Services.CommandStatesChanged();
    }
}

void TMainForm::Announce(const TSnapshot& before, TCause cause) {
    if (Listener == nullptr) {
        return;
    }
    const TBoard& cards = Game.Cards();
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        if (cards[static_cast<std::size_t>(cell)] != before.Cards[static_cast<std::size_t>(cell)]) {
            Listener->CellRenamed(cell);
        }
    }
    // A separate pass, so that all names are told before the first state.
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const TCellStates was = CellStatesOf(before.Cards, cell, before.Selected, before.Focused);
        const TCellStates now = CellStates(cell);
        // Holds which states differ, not their new values. If just the selection goes from cell 3
        // to cell 7, both cells are reported with only Selected set. A cell whose own card is
        // unchanged can also appear, when a neighbour's change alters its TakesNoCard.
        const TCellStates changed{was.Gap != now.Gap, was.Selected != now.Selected,
                                  was.Focused != now.Focused, was.TakesNoCard != now.TakesNoCard};
        if (changed.Gap || changed.Selected || changed.Focused || changed.TakesNoCard) {
            Listener->CellStateChanged(cell, changed);
        }
    }
    if (Game.SelFrom() != before.Selected) {
        Listener->SelectionChanged(before.Selected, Game.SelFrom());
    }
    if (Keyboard.Cell() != before.Focused) {
        Listener->FocusMoved(Keyboard.Cell());
    }
    if (const std::u16string words = WordsFor(before, cause); !words.empty()) {
        Listener->Said(words);
    }
}

// Picks at most one message, and the first match wins. The search for a filled gap stands before
// the selection test, so a move that also clears the selection is told as a move and not as a card
// put back.
std::u16string TMainForm::WordsFor(const TSnapshot& before, TCause cause) const {
    const TBoard& cards = Game.Cards();
    const std::int32_t focus = Keyboard.Cell();
    // Tested first, since a deal can fill gaps as well and would otherwise be told as a move.
    if (cause == TCause::Deal) {
        return Describe(txtSaidNewDeal, CellName(focus));
    }
    // A move and its undo each fill exactly one gap: where the card went.
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        if (before.Cards[at].Empty && !cards[at].Empty) {
            return Describe(cause == TCause::Undo ? txtSaidUndone : txtSaidMoved, cards, cell);
        }
    }
    if (Game.SelFrom() != before.Selected) {
        // Going straight from one selected card to another counts as taking up the new one; only a
        // change to kNoCell is a card put back.
        return Game.SelFrom() != kNoCell ? Describe(txtSaidSelected, CardWords(cards, Game.SelFrom()))
                                         : std::u16string(Text(txtSaidDropped));
    }
    // The focus cell's name says it is a gap, not that nothing may go there.
    if (focus != before.Focused && CellStates(focus).TakesNoCard) {
        return Describe(txtSaidTakesNoCard, CellName(focus));
    }
    // Empty words keep Announce from calling Said, as after an ordinary focus move, which
    // FocusMoved has already told.
    return {};
}

}  // namespace tarvel
