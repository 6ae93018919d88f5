// SPDX-License-Identifier: MIT
#include "form/MainForm.h"

#include "layout/BoardGeometry.h"
#include "texts/InterfaceTexts.h"

namespace tarvel {

TMainForm::TMainForm(TFormServices& services) : Services(services), Game(services) {}

void TMainForm::Start(std::uint32_t seconds) {
    Game.Seed(seconds);
    Game.InitDeck();
}

void TMainForm::MouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
    Game.Click(button, CellAt(x, y));
}

void TMainForm::NewGameCommand() {
    Game.NewGame();
}

void TMainForm::UndoCommand() {
    Game.UndoMove();
}

void TMainForm::ExitCommand() {
    Services.CloseMainWindow();
}

void TMainForm::RulesCommand() {
    // Checked at every command, so a file put there meanwhile is found.
    if (Services.HelpFileExists()) {
        Services.ShowHelp();
    } else {
        Services.ShowError(InterfaceTexts[txtErrorCaption], InterfaceTexts[txtHelpMissing]);
    }
}

void TMainForm::AboutCommand() {
    Services.ShowAboutBox();
}

}  // namespace tarvel
