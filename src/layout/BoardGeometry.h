// SPDX-License-Identifier: MIT
#pragma once

// Where the cells lie in the window's client area, in pixels, and which cell
// a pointer position hits.

#include "layout/BoardShape.h"

#include <cstdint>

namespace tarvel {

inline constexpr std::int32_t kCardWidth = 71;
inline constexpr std::int32_t kCardHeight = 96;
inline constexpr std::int32_t kGutter = 7;
inline constexpr std::int32_t kColumnPitch = kCardWidth + kGutter;  // 78
inline constexpr std::int32_t kRowPitch = kCardHeight + kGutter;    // 103
inline constexpr std::int32_t kBoardMargin = kGutter;
inline constexpr std::int32_t kClientWidth = kColumnCount * kColumnPitch + kGutter;  // 709
inline constexpr std::int32_t kClientHeight = kRowCount * kRowPitch + kGutter;       // 625

// A cell's hit rectangle in client pixels; all four edges count as inside.
struct TRect {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
};

bool PtInCardRect(const TRect& rect, std::int32_t x, std::int32_t y);

// 0 <= cell < kCellCount. Left/Top is the picture's origin; the rectangle is
// one pixel wider and higher than the picture, as PtInCardRect is inclusive.
constexpr TRect CardRect(std::int32_t cell) {
    const std::int32_t left = (cell % kColumnCount) * kColumnPitch + kBoardMargin;
    const std::int32_t top = (cell / kColumnCount) * kRowPitch + kBoardMargin;
    return {left, top, left + kCardWidth, top + kCardHeight};
}

// The cell whose hit rectangle holds (x, y), or kNoCell.
std::int32_t CellAt(std::int32_t x, std::int32_t y);

}  // namespace tarvel
