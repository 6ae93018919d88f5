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

}  // namespace tarvel
