// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

namespace tarvel {

// The board view's logical pixels per board pixel on a screen whose device
// pixel ratio is `ratio` and whose work area leaves `room` logical pixels to
// the board. 1 while the board fits at its usual size; on a screen too small
// for it, the largest whole number of device pixels per board pixel that
// fits (down to 1), over the ratio: each board pixel stays a block of whole
// device pixels, so the pictures stay crisp.
qreal BoardZoom(qreal ratio, QSize room);

}  // namespace tarvel
