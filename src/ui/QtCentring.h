// SPDX-License-Identifier: MIT
#pragma once

// The centring rule of layout/CentringRule.h in Qt's types.

#include "layout/CentringRule.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvel {

// Top left of a window of outer size `window` centred on `area`: the full
// screen for the main window, the main window's frame for the About box.
constexpr QPoint CentredOn(QRect area, QSize window) {
    const TPoint at =
        CentredOn(TBounds{area.x(), area.y(), area.width(), area.height()}, window.width(), window.height());
    return {at.X, at.Y};
}

// Top left of a window of outer size `window` centred on a screen of size `screen`.
constexpr QPoint CentredTopLeft(QSize screen, QSize window) {
    return CentredOn(QRect(QPoint(0, 0), screen), window);
}

// `at` moved the least that keeps a window of outer size `window` wholly
// inside `area`, the work area (layout's KeptInside).
constexpr QPoint KeptInside(QRect area, QPoint at, QSize window) {
    const TPoint kept = KeptInside(TBounds{area.x(), area.y(), area.width(), area.height()},
                                   TPoint{at.x(), at.y()}, window.width(), window.height());
    return {kept.X, kept.Y};
}

}  // namespace tarvel
