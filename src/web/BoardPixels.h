// SPDX-License-Identifier: MIT
#pragma once

// The board as the canvas takes it: the form's scene painted into RGBA bytes,
// one byte a channel, row after row, from the sixteen-colour card sheet that
// the Windows build draws with too, so that the browser shows each pixel as
// both desktops do.

#include "layout/BoardGeometry.h"
#include "layout/SheetLayout.h"
#include "scene/BoardScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace tarvel::web {

class TBoardPixels {
public:
    // `indexedSheet`: kIndexedSheetBytes in the layout of layout/SheetLayout.h.
    explicit TBoardPixels(std::span<const unsigned char> indexedSheet);

    // Paints the whole board: the table, the pictures, the focus frame.
    void Paint(const TBoardScene& scene);

    // kClientWidth x kClientHeight pixels, R G B A each.
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(Pixels.get()); }

private:
    void FillRect(const TRect& rect, std::uint32_t word);
    void FillBoard(std::uint32_t word);
    void SetTable(std::uint32_t table);

    std::span<const unsigned char> Sheet;
    // Each pixel is one word whose bytes lie in memory as R G B A: one store
    // a pixel. The first paint runs before the browser has optimised the
    // module's code, so every instruction of it counts.
    // Entry 0 is the transparent pixel: the table's colour while painting.
    std::array<std::uint32_t, kIndexedColours> Normal{};
    std::array<std::uint32_t, kIndexedColours> Selected{};
    // Each byte of the sheet, two pixels, as the two words they paint.
    std::array<std::uint64_t, 256> NormalPairs{};
    std::array<std::uint64_t, 256> SelectedPairs{};
    std::uint32_t Table = 0;
    bool TableSet = false;
    // Not cleared when made: Paint writes every pixel before any is read.
    std::unique_ptr<std::uint32_t[]> Pixels;
};

}  // namespace tarvel::web
