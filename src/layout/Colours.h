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

// The About box: an orange-yellow frame, RGB (255, 185, 0), round a white
// panel; black captions, green values, RGB (0, 128, 0); and the two links,
// blue at rest and red under the pointer.
inline constexpr std::uint32_t kAboutFrameColour = 0xffffb900;
inline constexpr std::uint32_t kAboutPanelColour = 0xffffffff;
inline constexpr std::uint32_t kCaptionColour = 0xff000000;
inline constexpr std::uint32_t kValueColour = 0xff008000;
inline constexpr std::uint32_t kLinkColour = 0xff0000ff;
inline constexpr std::uint32_t kLinkHoverColour = 0xffff0000;
// Not a colour of ours (alpha 0): the desktop's own text colour, which the
// About box's OK button keeps.
inline constexpr std::uint32_t kSystemTextColour = 0x00000000;

// An opaque pixel of a selected card, as every front-end draws it.
constexpr std::uint32_t SelectedPixel(std::uint32_t opaque) {
    const auto mix = [opaque](int shift) {
        return ((((opaque >> shift) & 0xffU) + ((kSelectionTint >> shift) & 0xffU)) / 2U) << shift;
    };
    return 0xff000000U | mix(16) | mix(8) | mix(0);
}

}  // namespace tarvel
