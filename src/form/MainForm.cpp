// SPDX-License-Identifier: MIT
#include "form/MainForm.h"

#include "layout/BoardGeometry.h"

namespace tarvel {

TMainForm::TMainForm(TFormServices& services) : Services(services) {}

void TMainForm::Start(std::uint32_t seconds) {
    Game.Seed(seconds);
    Game.InitDeck();
    ShowFreshPlay();
}

void TMainForm::LoadLayout(const TBoard& layout) {
    Game.LoadLayout(layout);
    ShowFreshPlay();
}

void TMainForm::MouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
    ClickCell(button, CellAt(x, y));
}

void TMainForm::ClickCell(TMouseButton button, std::int32_t cell) {
    ShowClick(Game.Click(button, cell));
}

void TMainForm::NewGameCommand() {
    Game.NewGame();
    ShowFreshPlay();
}

void TMainForm::UndoCommand() {
    Game.UndoMove();
    ShowFreshPlay();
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

void TMainForm::ShowClick(TPlay play) {
    const bool moved = play == TPlay::Moved || play == TPlay::Won;
    if (moved) {
        Services.SetUndoEnabled(Game.CanUndo());
    }
    // Every release is repainted, a won board too: the player sees the last
    // card in place before the congratulation.
    Services.Repaint();
    if (play == TPlay::Won) {
        Services.ShowInformation(txtWinCaption, txtWinText);
        Game.NewGame();
        ShowFreshPlay();
    }
}

void TMainForm::ShowFreshPlay() {
    Services.SetUndoEnabled(Game.CanUndo());
    Services.Repaint();
}

}  // namespace tarvel
