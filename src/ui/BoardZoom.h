// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

namespace tarvel {

// The board view's logical pixels per board pixel on a screen whose device
// pixel ratio is `ratio` and whose work area leaves `room` logical pixels to
// the board. 1 while the board fits at its usual size; on a screen too small
// for it, the scale layout's BoardScaleOrShrinkThatFits gives for the room in
// device pixels, over the ratio: a whole number of device pixels per board
// pixel while one fits, so that the pictures stay crisp; below one, the
// largest fraction that fits, drawn smoothly.
qreal BoardZoom(qreal ratio, QSize room);

}  // namespace tarvel
