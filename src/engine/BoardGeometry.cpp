// SPDX-License-Identifier: MIT
#include "engine/BoardGeometry.h"

namespace tarvel {

// Tests the cells in index order and gives the first one whose card rectangle contains the point,
// otherwise kNoCell.
std::int32_t CellAt(std::int32_t x, std::int32_t y) {
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        if (PtInCardRect(CardRect(cell), x, y)) {
            return cell;
        }
    }
    return kNoCell;
}

}  // namespace tarvel
