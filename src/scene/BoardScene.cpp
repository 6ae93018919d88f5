// SPDX-License-Identifier: MIT
#include "scene/BoardScene.h"

#include "layout/Colours.h"
#include "layout/SheetLayout.h"

namespace tarvel {

std::int32_t PictureOf(const TCard& card) {
    return card.Empty ? kGapPicture : CardIndex(card);
}

TBoardScene DescribeBoard(const TBoard& cards, std::int32_t selected) {
    TBoardScene scene{};
    scene.TableColour = kTableColour;
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        scene.Cells[at] = {CardRect(cell), PictureOf(cards[at]), cell == selected};
    }
    return scene;
}

}  // namespace tarvel
