// SPDX-License-Identifier: MIT
#pragma once

// How large the page shows the board. The canvas always holds the board at
// its own size, one canvas pixel a board pixel; the page stretches it. On a
// dense screen it is shown at the largest whole scale that fits, as the
// desktops draw it, each board pixel a square of screen pixels, crisp; where
// even the board's own size does not fit, it is shrunk smoothly to fit, by the
// desktops' rule too (layout's BoardScaleOrShrinkThatFits).

#include <cstdint>

namespace tarvel::web {

struct TBoardDisplay {
    // The whole scale, or 0 when the board is shrunk below its own size.
    std::int32_t Scale;
    // The canvas's size in the page's (CSS) pixels.
    double Width;
    double Height;
};

// `devicePixelRatio` screen pixels a CSS pixel; `roomWidth` x `roomHeight`
// the CSS pixels the board may take.
TBoardDisplay BoardDisplayFor(double devicePixelRatio, double roomWidth, double roomHeight);

}  // namespace tarvel::web
