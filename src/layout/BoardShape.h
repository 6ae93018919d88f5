// SPDX-License-Identifier: MIT
#pragma once

// The deck and the board's shape, which the rules, the pictures and the
// window all count by.

#include <cstdint>

namespace tarvel {

inline constexpr std::int32_t kSuitCount = 4;   // clubs, diamonds, hearts, spades
inline constexpr std::int32_t kRankCount = 12;  // ace to queen; there is no king
inline constexpr std::int32_t kDeckSize = kSuitCount * kRankCount;

inline constexpr std::int32_t kRowCount = 6;
inline constexpr std::int32_t kColumnCount = 9;
inline constexpr std::int32_t kCellCount = kRowCount * kColumnCount;
inline constexpr std::int32_t kNoCell = -1;

}  // namespace tarvel
