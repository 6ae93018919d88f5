// SPDX-License-Identifier: MIT
#include "layout/BoardGeometry.h"

namespace tarvel {

bool PtInCardRect(const TRect& rect, std::int32_t x, std::int32_t y) {
    return rect.Left <= x && x <= rect.Right && rect.Top <= y && y <= rect.Bottom;
}

std::int32_t CellAt(std::int32_t x, std::int32_t y) {
    // The scan stops at the first hit, yet order doesn't matter: cell 0 spans x 7 to 78 inclusive,
    // cell 1 starts at 85.
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        if (PtInCardRect(CardRect(cell), x, y)) {
            return cell;
        }
    }
    return kNoCell;
}

}  // namespace tarvel
