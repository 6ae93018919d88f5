// SPDX-License-Identifier: MIT
#pragma once

// Where a window stands when it is centred: the main window on the screen,
// the About box over the main window, on both desktops.

#include "layout/Bounds.h"

#include <cstdint>

namespace tarvel {

// The first pixel of a span `size` long centred in a span `room` long that
// begins at `start`. The half is a signed shift, so it floors: a difference
// of -3 gives -2, and a window larger than its room begins before it.
constexpr std::int32_t CentredStart(std::int32_t start, std::int32_t room, std::int32_t size) {
    return start + ((room - size) >> 1);
}

// The top left of a window of outer size `width` x `height` centred on
// `area`: the full screen (taskbar included) for the main window, the main
// window's outer rectangle for the About box. Top first, then left.
constexpr TPoint CentredOn(const TBounds& area, std::int32_t width, std::int32_t height) {
    const std::int32_t top = CentredStart(area.Top, area.Height, height);
    const std::int32_t left = CentredStart(area.Left, area.Width, width);
    return {left, top};
}

// `at`, the top left of a window of outer size `width` x `height`, moved
// the least that puts the window wholly inside `area` (the work area): a
// window centred on the whole screen may stand on the taskbar or, on a small
// screen, above its top edge. A window larger than its area keeps the area's
// top left, so that its caption and menu stay reachable.
constexpr TPoint KeptInside(const TBounds& area, TPoint at, std::int32_t width, std::int32_t height) {
    const auto keep = [](std::int32_t start, std::int32_t room, std::int32_t value, std::int32_t size) {
        const std::int32_t last = start + room - size;
        const std::int32_t kept = value > last ? last : value;
        return kept < start ? start : kept;
    };
    return {keep(area.Left, area.Width, at.X, width), keep(area.Top, area.Height, at.Y, height)};
}

}  // namespace tarvel
