// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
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

// Top left of a box of outer size `box` centred over a window whose outer
// geometry is `owner`; the halves are rounded toward zero.
constexpr QPoint CentredOver(QRect owner, QSize box) {
    return {owner.left() + (owner.width() - box.width()) / 2,
            owner.top() + (owner.height() - box.height()) / 2};
}

}  // namespace tarvel
