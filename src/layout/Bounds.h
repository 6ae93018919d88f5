// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tarvel {

// A window's or a control's place in pixels: its top left, then its width
// and height.
struct TBounds {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
};

struct TPoint {
    std::int32_t X;
    std::int32_t Y;
};

}  // namespace tarvel
