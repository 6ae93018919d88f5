// SPDX-License-Identifier: MIT
#pragma once

// The main window: the menu, the green table with the board, and the three
// services the engine asks of the window.

#include "engine/EngineServices.h"
#include "engine/GameEngine.h"
#include "images/CardImageSet.h"
#include "platform/CHMHelp.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QPainter;

namespace Ui {
class TfrmMain;
}

namespace tarvel {

class TfrmAbout;

class TfrmMain : public QMainWindow, private TEngineServices {
    Q_OBJECT
public:
    // Builds the window hidden, centred on the primary screen, with the first
    // deal made. Throws when the card pictures cannot be read.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The game as the board shows it, read only.
    const TGameEngine& Engine() const { return Game; }

    // The test seam, the one way in besides the player's own input: deals
    // `layout` instead of a shuffle (TGameEngine::LoadLayout). The game never
    // calls it.
    void LoadLayout(const TBoard& layout) { Game.LoadLayout(layout); }

    // Start-up's wiring: the box that the About command shows. Until one is
    // attached the command does nothing.
    void AttachAboutBox(TfrmAbout& box) { AboutBox = &box; }

    // "help.chm" in the folder of the running executable.
    const QString& HelpFile() const { return HelpFileName; }

private:
    // The board view's paint handler; paints the whole board.
    void FormPaint(QPainter& painter);
    void DrawBoard(QPainter& painter);

    // The board view's mouse-up handler; x and y are client coordinates and
    // may lie outside the client area. Modifier keys are ignored.
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    void mnuNewGameClick();
    void mnuUndoClick();
    void mnuExitClick();
    void mnuRulesClick();
    void mnuAboutClick();

    void Repaint() override;
    void SetUndoEnabled(bool enabled) override;
    void ShowInformation(const char* caption, const char* text) override;

    void SetCaptions();
    void SetClientSize();

    // First, so that the help engine is bound before anything else is built.
    platform::CHMHelp Help;
    std::unique_ptr<Ui::TfrmMain> ui;
    TCardImageSet ImageList;
    TGameEngine Game;
    QString HelpFileName;
    TfrmAbout* AboutBox = nullptr;
};

}  // namespace tarvel
