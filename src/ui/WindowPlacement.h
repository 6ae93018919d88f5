// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSize>

namespace tarvel {

// Top left of a window of outer size `window` centred on a screen of size
// `screen`. The halves are signed shifts, so they round down: a window larger
// than the screen gets a negative position (-3 gives -2).
constexpr QPoint CentredTopLeft(QSize screen, QSize window) {
    const int top = (screen.height() - window.height()) >> 1;
    const int left = (screen.width() - window.width()) >> 1;
    return {left, top};
}

}  // namespace tarvel
