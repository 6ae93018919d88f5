// SPDX-License-Identifier: MIT
#include "scene/BoardScene.h"

#include "layout/Colours.h"
#include "layout/SheetLayout.h"

namespace tarvel {

namespace {

// Turns the cards and two cell numbers into one scene of rectangles, picture numbers and colours.
// The frame's top and bottom bars take the corners and the side bars fit between them, so no pixel
// is filled twice; a number outside the board gives a hidden frame.
TFocusFrame FrameRound(std::int32_t cell) {
    if (cell < 0 || cell >= kCellCount) {
        return {false, kFocusFrameColour, {}};
    }
    const TRect outer = FocusFrameRect(cell);
    const std::int32_t w = kFocusFrameWidth;
    return {true,
            kFocusFrameColour,
            {{
                {outer.Left, outer.Top, outer.Right, outer.Top + w},
                {outer.Left, outer.Bottom - w, outer.Right, outer.Bottom},
                {outer.Left, outer.Top + w, outer.Left + w, outer.Bottom - w},
                {outer.Right - w, outer.Top + w, outer.Right, outer.Bottom - w},
            }}};
}

}  // namespace

std::int32_t PictureOf(const TCard& card) {
    return card.Empty ? kGapPicture : CardIndex(card);
}

TBoardScene DescribeBoard(const TBoard& cards, std::int32_t selected, std::int32_t framed) {
    TBoardScene scene{};
    scene.TableColour = kTableColour;
    for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        // A `selected` that is no cell's number matches nothing here, so no picture is tinted.
        scene.Cells[at] = {CardRect(cell), PictureOf(cards[at]), cell == selected};
    }
    scene.Frame = FrameRound(framed);
    return scene;
}

}  // namespace tarvel
