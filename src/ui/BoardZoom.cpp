// SPDX-License-Identifier: MIT
#include "ui/BoardZoom.h"

#include "layout/BoardGeometry.h"

#include <algorithm>
#include <cmath>

namespace tarvel {

qreal BoardZoom(qreal ratio, QSize room) {
    if (kClientWidth <= room.width() && kClientHeight <= room.height()) {
        return 1;
    }
    // The rule counts device pixels: the room's, and the density's whole factor.
    const auto density = static_cast<std::int32_t>(std::floor(ratio));
    const TBoardScale scale = BoardScaleOrShrinkThatFits(
        std::max(density, 1), static_cast<std::int32_t>(std::floor(room.width() * ratio)),
        static_cast<std::int32_t>(std::floor(room.height() * ratio)));
    return scale.Numerator / (scale.Denominator * ratio);
}

}  // namespace tarvel
