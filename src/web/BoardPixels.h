// SPDX-License-Identifier: MIT
#pragma once

// The board as the canvas takes it: the form's scene painted into RGBA bytes,
// one byte a channel, row after row, from the sixteen-colour card sheet that
// the Windows build draws with too, so that the browser shows each pixel as
// both desktops do.

#include "layout/BoardGeometry.h"
#include "scene/BoardScene.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvel::web {

class TBoardPixels {
public:
    // `indexedSheet`: kIndexedSheetBytes in the layout of layout/SheetLayout.h.
    explicit TBoardPixels(std::span<const unsigned char> indexedSheet);

    // Paints the whole board: the table, the pictures, the focus frame.
    void Paint(const TBoardScene& scene);

    // kClientWidth x kClientHeight pixels, R G B A each.
    const std::uint8_t* Data() const { return Pixels.data(); }

private:
    void FillRect(const TRect& rect, std::uint32_t argb);

    std::span<const unsigned char> Sheet;
    // 0xAARRGGBB; entry 0 is the transparent pixel, where the table shows.
    std::array<std::uint32_t, 16> Normal{};
    std::array<std::uint32_t, 16> Selected{};
    std::vector<std::uint8_t> Pixels;
};

}  // namespace tarvel::web
