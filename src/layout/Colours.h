// SPDX-License-Identifier: MIT
#pragma once

// The two colours the player sees besides the pictures, as 0xAARRGGBB.

#include <cstdint>

namespace tarvel {

// The table behind the cards: green, RGB (0, 128, 0).
inline constexpr std::uint32_t kTableColour = 0xff008000;
// A selected card is each opaque pixel mixed half and half with aqua, RGB (0, 255, 255).
inline constexpr std::uint32_t kSelectionTint = 0xff00ffff;

}  // namespace tarvel
