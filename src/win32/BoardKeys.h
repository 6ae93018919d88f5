// SPDX-License-Identifier: MIT
#pragma once

// The board's keys on Windows, and the keyboard cues that say whether its
// focus frame shows: a key clears the "hide focus" cue, a click sets it, and
// the system's answer (WM_UPDATEUISTATE) is what the form is told, so the
// desktop's own setting to always show the cues is honoured.

#include "form/BoardFocus.h"

#include <windows.h>

#include <optional>

namespace tarvel::win32 {

// The board key of a WM_KEYDOWN's virtual key, when no Ctrl, Alt or Shift is held.
std::optional<TBoardKey> BoardKeyFor(WPARAM virtualKey);

// Asks the system to show (a key was used) or hide (the mouse was) the focus cue.
void RequestFocusCue(HWND window, bool shown);

// Whether the window's keyboard cues show the focus now.
bool FocusCueShown(HWND window);

}  // namespace tarvel::win32
