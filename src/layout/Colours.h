// SPDX-License-Identifier: MIT
#pragma once

// The colours the player sees besides the pictures, as 0xAARRGGBB.

#include <cstdint>

namespace tarvel {

// The table behind the cards: green, RGB (0, 128, 0).
inline constexpr std::uint32_t kTableColour = 0xff008000;
// A selected card is each opaque pixel mixed half and half with aqua, RGB (0, 255, 255).
inline constexpr std::uint32_t kSelectionTint = 0xff00ffff;

// The keyboard's focus frame: yellow, RGB (255, 255, 0). It lies on the table
// (contrast 4.8 : 1 with the green) beside a card, and its hue is far from
// the aqua of a selected card and from the cards' white, black and red.
inline constexpr std::uint32_t kFocusFrameColour = 0xffffff00;

// An opaque pixel of a selected card, as every front-end draws it.
constexpr std::uint32_t SelectedPixel(std::uint32_t opaque) {
    const auto mix = [opaque](int shift) {
        return ((((opaque >> shift) & 0xffU) + ((kSelectionTint >> shift) & 0xffU)) / 2U) << shift;
    };
    return 0xff000000U | mix(16) | mix(8) | mix(0);
}

}  // namespace tarvel
