// SPDX-License-Identifier: MIT
#pragma once

namespace tarvel {

// What the engine needs of the main window, and nothing more.
class TEngineServices {
public:
    virtual ~TEngineServices() = default;

    // Redraws the whole board from the engine's state before returning.
    virtual void Repaint() = 0;

    // Enables or greys the Undo command (menu and shortcut alike).
    virtual void SetUndoEnabled(bool enabled) = 0;

    // Shows a modal information box owned by the main window; returns when the
    // player has closed it. Caption and text are Windows-1251 bytes.
    virtual void ShowInformation(const char* caption, const char* text) = 0;

protected:
    TEngineServices() = default;
    TEngineServices(const TEngineServices&) = default;
    TEngineServices& operator=(const TEngineServices&) = default;
};

}  // namespace tarvel
