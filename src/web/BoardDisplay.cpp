// SPDX-License-Identifier: MIT
#include "web/BoardDisplay.h"

#include "layout/BoardGeometry.h"

#include <algorithm>
#include <cmath>

namespace tarvel::web {

TBoardDisplay BoardDisplayFor(double devicePixelRatio, double roomWidth, double roomHeight) {
    // A page can report anything here: a ratio of 0, NaN or a huge one would
    // otherwise give a board of no size or no end.
    const double ratio =
        std::isfinite(devicePixelRatio) && devicePixelRatio >= 0.25 ? std::min(devicePixelRatio, 16.0) : 1.0;
    const double width = std::isfinite(roomWidth) ? std::clamp(roomWidth, 0.0, 1e6) : 0.0;
    const double height = std::isfinite(roomHeight) ? std::clamp(roomHeight, 0.0, 1e6) : 0.0;

    const auto density = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::floor(ratio)));
    const TBoardScale scale =
        BoardScaleOrShrinkThatFits(density, static_cast<std::int32_t>(std::floor(width * ratio)),
                                   static_cast<std::int32_t>(std::floor(height * ratio)));
    const double factor = static_cast<double>(scale.Numerator) / scale.Denominator;
    return {scale.Whole() ? scale.Numerator : 0, kClientWidth * factor / ratio,
            kClientHeight * factor / ratio};
}

}  // namespace tarvel::web
