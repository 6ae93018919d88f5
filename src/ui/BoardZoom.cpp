// SPDX-License-Identifier: MIT
#include "ui/BoardZoom.h"

#include "layout/BoardGeometry.h"

#include <algorithm>
#include <cmath>

namespace tarvel {

qreal BoardZoom(qreal ratio, QSize room) {
    if ((kClientWidth <= room.width() && kClientHeight <= room.height()) || ratio <= 1) {
        return 1;
    }
    const auto density = static_cast<std::int32_t>(std::floor(ratio));
    const std::int32_t scale =
        BoardScaleThatFits(std::max(density, 1), static_cast<std::int32_t>(std::floor(room.width() * ratio)),
                           static_cast<std::int32_t>(std::floor(room.height() * ratio)));
    return scale / ratio;
}

}  // namespace tarvel
