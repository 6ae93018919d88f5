// SPDX-License-Identifier: MIT
#pragma once

// The main window: the menu and the green table with the board. What its
// commands and a click do is the shared form's; this carries out the
// services the form asks of the window.

#include "engine/GameEngine.h"
#include "form/FormServices.h"
#include "form/MainForm.h"
#include "platform/CHMHelp.h"

#include <QMainWindow>
#include <QScreen>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QAction;

namespace Ui {
class TfrmMain;
}

namespace tarvel {

class TfrmAbout;

class TfrmMain : public QMainWindow, private TFormServices {
    Q_OBJECT
public:
    // Builds the window hidden, centred on the primary screen, with the first
    // deal made. Throws when the card pictures cannot be read.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The game as the board shows it, read only.
    const TGameEngine& Engine() const { return Form.Engine(); }
    // The keyboard's place on the board, read only.
    const TBoardFocus& Focus() const { return Form.Focus(); }

    // The test seam, the one way in besides the player's own input: deals
    // `layout` instead of a shuffle (TGameEngine::LoadLayout). The game never
    // calls it.
    void LoadLayout(const TBoard& layout) { Form.LoadLayout(layout); }

    // Start-up's wiring: the box that the About command shows. Until one is
    // attached the command does nothing.
    void AttachAboutBox(TfrmAbout& box) { AboutBox = &box; }

    // "help.chm" in the folder of the running executable.
    const QString& HelpFile() const { return HelpFileName; }

private:
    void Repaint() override;
    void CommandStatesChanged() override;
    void ShowInformation(TextId caption, TextId text) override;
    void ShowError(TextId caption, TextId text) override;
    bool HelpFileExists() override;
    void ShowHelp() override;
    void ShowAboutBox() override;
    void CloseMainWindow() override;

    // The menu bar, its menus and their actions, from the form's table.
    void BuildMenu();
    // The client area holds the board, at the zoom that fits the window's
    // screen (BoardZoom), recomputed when the window moves to another screen.
    void SetClientSize();
    qreal ZoomFor(const QScreen& on, QSize chrome) const;
    void showEvent(QShowEvent* event) override;
    void ScreenChanged(QScreen* on);

    // First, so that the help engine is bound before anything else is built.
    platform::CHMHelp Help;
    std::unique_ptr<Ui::TfrmMain> ui;
    TMainForm Form;
    QString HelpFileName;
    TfrmAbout* AboutBox = nullptr;
    bool WatchingScreen = false;
    // Each command's action, greyed or enabled as the form says.
    std::vector<std::pair<TCommand, QAction*>> Commands;
};

}  // namespace tarvel
