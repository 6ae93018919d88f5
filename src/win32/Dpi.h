// SPDX-License-Identifier: MIT
#pragma once

// Screen density on Windows, in one place: the pixels per inch of the
// monitor a window is on, the whole factor the game's pixel art and the
// About box are enlarged by, the largest board scale that fits the monitor's
// work area, and a point of the client area back in unscaled pixels.

#include "layout/BoardGeometry.h"

#include <windows.h>

namespace tarvel::win32 {

// The pixels per inch of the monitor `window` is on; the system's when
// Windows cannot tell per window; 96 when it cannot tell at all.
UINT WindowDpi(HWND window);

// The whole factor a picture of 96 pixels per inch is enlarged by at `dpi`:
// 1 below 192, so that pixel art stays crisp.
int DensityScale(UINT dpi);

// The work area (the screen less the taskbar) of the monitor `window` is
// on, or of the one `area` lies most on.
RECT WorkArea(HWND window);
RECT WorkArea(const RECT& area);

// The frame, caption and menu bar round an empty client area of a window of
// `style` with a menu bar, at `dpi`: the client area at (0, 0) less this
// rectangle's left and top, plus its right and bottom, is the window.
RECT MenuWindowFrame(DWORD style, UINT dpi);

// The board's scale for a window of `style` with a menu bar on a monitor of
// `dpi` whose work area is `workArea`: the largest whole factor, up to the
// density's, at which the whole window fits there; on a work area too small
// for one device pixel per board pixel, the largest fraction that fits
// (layout's BoardScaleOrShrinkThatFits).
TBoardScale FittingBoardScale(DWORD style, UINT dpi, const RECT& workArea);

// A pixel of a client area drawn at `scale`, in the board's own pixels;
// floored, so that a point left of or above the area stays outside it.
POINT Unscale(POINT at, const TBoardScale& scale);

// Windows rescales a dialog and its controls by itself when its monitor's
// density changes (per-monitor awareness, version 2), by any factor; a
// dialog that rescales itself by whole factors turns that off. Nothing to do
// where Windows has no such rescaling.
void ScaleDialogByHand(HWND dialog);

}  // namespace tarvel::win32
