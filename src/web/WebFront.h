// SPDX-License-Identifier: MIT
#pragma once

// The browser's main window: the page's canvas, menu, dialogs and grid of
// cells, driven by the one form. It only draws and forwards, as the desktops'
// front-ends do.

#include "form/BoardListener.h"
#include "form/FormServices.h"
#include "form/MainForm.h"
#include "web/BoardPixels.h"

#include <cstdint>

namespace tarvel::web {

// What the page asks for, as one number: a board key (TBoardKey + 1), or a
// command of the menu table (TCommand + 100).
enum TAction : std::int32_t {
    actNone = 0,
    actFirstBoardKey = 1,
    actFirstCommand = 100,
};

class TWebFront final : public TFormServices, public TBoardListener {
public:
    TWebFront();

    // Deals and paints the first game, then builds the page's menu and grid.
    void Start(std::uint32_t seconds);

    void MouseUp(std::int32_t button, std::int32_t x, std::int32_t y);
    // The action a key stands for, or actNone; decides nothing yet.
    std::int32_t KeyAction(const char* key, const char* code, bool ctrl, bool alt, bool shift,
                           bool meta) const;
    void Act(std::int32_t action);
    void Layout(double devicePixelRatio, double roomWidth, double roomHeight);

    // TFormServices
    void Repaint() override;
    void CommandStatesChanged() override;
    void ShowInformation(TextId caption, TextId text) override;
    void ShowError(TextId caption, TextId text) override;
    bool HelpFileExists() override;
    void ShowHelp() override;
    void ShowAboutBox() override;
    void CloseMainWindow() override;

    // TBoardListener
    void CellRenamed(std::int32_t cell) override;
    void CellStateChanged(std::int32_t cell, const TCellStates& changed) override;
    void SelectionChanged(std::int32_t previous, std::int32_t selected) override;
    void FocusMoved(std::int32_t cell) override;
    void Said(std::u16string_view words) override;

private:
    void NameCell(std::int32_t cell);
    void BuildMenu();
    void BuildAboutBox();

    TBoardPixels Pixels;
    TMainForm Form;
    bool AboutBuilt = false;
};

}  // namespace tarvel::web
