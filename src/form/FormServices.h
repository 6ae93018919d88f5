// SPDX-License-Identifier: MIT
#pragma once

// What a front-end does for the main window besides the engine's own three
// services: the few effects of the menu commands that need the desktop.

#include "engine/EngineServices.h"

namespace tarvel {

class TFormServices : public TEngineServices {
public:
    // A modal error box owned by the main window; caption and text are
    // Windows-1251 bytes.
    virtual void ShowError(const char* caption, const char* text) = 0;

    // Whether "help.chm" in the executable's folder is a file now (a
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
};

}  // namespace tarvel
