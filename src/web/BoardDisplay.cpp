// SPDX-License-Identifier: MIT
#include "web/BoardDisplay.h"

#include "layout/BoardGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvel::web {

TBoardDisplay BoardDisplayFor(double devicePixelRatio, double roomWidth, double roomHeight) {
    // A page can report anything here: a ratio of 0, NaN or a huge one would
    // otherwise give a board of no size or no end.
    const double ratio =
        std::isfinite(devicePixelRatio) && devicePixelRatio >= 0.25 ? std::min(devicePixelRatio, 16.0) : 1.0;
    const double width = std::isfinite(roomWidth) ? std::clamp(roomWidth, 0.0, 1e6) : 0.0;
    const double height = std::isfinite(roomHeight) ? std::clamp(roomHeight, 0.0, 1e6) : 0.0;

    const auto density = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::floor(ratio)));
    const auto deviceWidth = static_cast<std::int32_t>(std::floor(width * ratio));
    const auto deviceHeight = static_cast<std::int32_t>(std::floor(height * ratio));
    const std::int32_t scale = BoardScaleThatFits(density, deviceWidth, deviceHeight);
    if (scale * kClientWidth <= deviceWidth && scale * kClientHeight <= deviceHeight) {
        return {scale, scale * kClientWidth / ratio, scale * kClientHeight / ratio};
    }
    const double shrink = std::min(static_cast<double>(deviceWidth) / kClientWidth,
                                   static_cast<double>(deviceHeight) / kClientHeight);
    // Never below one board pixel a screen pixel's tenth: still something to see.
    const double fraction = std::max(shrink, 0.1);
    return {0, kClientWidth * fraction / ratio, kClientHeight * fraction / ratio};
}

}  // namespace tarvel::web
