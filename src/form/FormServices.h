// SPDX-License-Identifier: MIT
#pragma once

// What a front-end does for the main window when the form asks: the few
// effects of a click and of the menu commands that need the desktop.

#include "texts/InterfaceTexts.h"

#include <string_view>

namespace tarvel {

// The rules' file, looked for in the executable's folder by both front-ends.
inline constexpr std::u16string_view kHelpFileName = u"help.chm";

class TFormServices {
public:
    virtual ~TFormServices() = default;

    // Redraws the whole board from the form's scene before returning.
    virtual void Repaint() = 0;

    // The commands' enabled states may have changed: the front-end asks
    // TMainForm::CommandEnabled for each command of the menu and greys or
    // enables it, menu item and shortcut alike. Told once at the start and
    // then whenever a state changed.
    virtual void CommandStatesChanged() = 0;

    // Modal boxes owned by the main window, an information and an error box;
    // each returns when the player has closed it.
    virtual void ShowInformation(TextId caption, TextId text) = 0;
    virtual void ShowError(TextId caption, TextId text) = 0;

    // Whether kHelpFileName in the executable's folder is a file now (a
    // directory of that name is not).
    virtual bool HelpFileExists() = 0;
    // Hands that file to the help engine; an absent engine or a refused file
    // shows nothing.
    virtual void ShowHelp() = 0;

    // The About box, modal; returns when it is closed.
    virtual void ShowAboutBox() = 0;
    // Closes the main window, which ends the game.
    virtual void CloseMainWindow() = 0;

protected:
    TFormServices() = default;
    TFormServices(const TFormServices&) = default;
    TFormServices& operator=(const TFormServices&) = default;
};

}  // namespace tarvel
