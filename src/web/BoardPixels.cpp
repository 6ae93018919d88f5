// SPDX-License-Identifier: MIT
#include "web/BoardPixels.h"

#include "layout/Colours.h"
#include "layout/SheetLayout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarvel::web {

namespace {

constexpr std::size_t kPixelCount = static_cast<std::size_t>(kClientWidth) * kClientHeight;

// 0xAARRGGBB as the word whose bytes lie in memory as R G B A, opaque.
std::uint32_t CanvasWord(std::uint32_t argb) {
    const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(argb >> 16),
                                            static_cast<std::uint8_t>(argb >> 8),
                                            static_cast<std::uint8_t>(argb), 0xff};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data(), bytes.size());
    return word;
}

}  // namespace

TBoardPixels::TBoardPixels(std::span<const unsigned char> indexedSheet)
    : Sheet(indexedSheet), Pixels(new std::uint32_t[kPixelCount]) {
    if (indexedSheet.size() != static_cast<std::size_t>(kIndexedSheetBytes)) {
        throw std::runtime_error("card picture sheet: of the wrong length");
    }
    for (std::size_t i = 1; i < Normal.size(); ++i) {
        std::uint32_t colour;
        std::memcpy(&colour, indexedSheet.data() + i * sizeof colour, sizeof colour);
        Normal[i] = CanvasWord(colour);
        Selected[i] = CanvasWord(SelectedPixel(colour));
    }
}

void TBoardPixels::FillRect(const TRect& rect, std::uint32_t word) {
    const std::int32_t left = std::clamp(rect.Left, 0, kClientWidth);
    const std::int32_t right = std::clamp(rect.Right, 0, kClientWidth);
    const std::int32_t top = std::clamp(rect.Top, 0, kClientHeight);
    const std::int32_t bottom = std::clamp(rect.Bottom, 0, kClientHeight);
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint32_t* row = Pixels.get() + static_cast<std::size_t>(y) * kClientWidth;
        std::fill(row + left, row + right, word);
    }
}

void TBoardPixels::FillBoard(std::uint32_t word) {
    // One row filled, then copied down, doubling: a few large copies, which
    // the runtime makes natively, instead of a store a pixel.
    std::uint32_t* const first = Pixels.get();
    std::fill(first, first + kClientWidth, word);
    std::size_t done = kClientWidth;
    while (done < kPixelCount) {
        const std::size_t count = std::min(done, kPixelCount - done);
        std::memcpy(first + done, first, count * sizeof *first);
        done += count;
    }
}

void TBoardPixels::SetTable(std::uint32_t table) {
    // A transparent pixel shows the table, selected or not: painting it in
    // the table's colour lets the loop store every pixel with no test.
    Normal[0] = table;
    Selected[0] = table;
    for (std::size_t pair = 0; pair < NormalPairs.size(); ++pair) {
        // The left pixel in the high half, stored first (the lower address).
        NormalPairs[pair] = Normal[pair >> 4] | std::uint64_t{Normal[pair & 0x0f]} << 32;
        SelectedPairs[pair] = Selected[pair >> 4] | std::uint64_t{Selected[pair & 0x0f]} << 32;
    }
    Table = table;
    TableSet = true;
}

void TBoardPixels::Paint(const TBoardScene& scene) {
    const std::uint32_t table = CanvasWord(scene.TableColour);
    if (!TableSet || table != Table) {
        SetTable(table);
    }
    FillBoard(table);
    for (const TCellPicture& cell : scene.Cells) {
        const TSlot slot = SlotOrigin(cell.Picture);
        const std::uint32_t* colours = cell.Selected ? Selected.data() : Normal.data();
        const std::uint64_t* pairs = cell.Selected ? SelectedPairs.data() : NormalPairs.data();
        // The part of the picture on the board.
        const std::int32_t fromX = std::max(0, -cell.Rect.Left);
        const std::int32_t toX = std::min(kCardWidth, kClientWidth - cell.Rect.Left);
        const std::int32_t fromY = std::max(0, -cell.Rect.Top);
        const std::int32_t toY = std::min(kCardHeight, kClientHeight - cell.Rect.Top);
        const auto firstX = static_cast<std::uint32_t>(slot.X + fromX);
        for (std::int32_t y = fromY; y < toY; ++y) {
            // Two pixels a byte, the left one in the high half: a byte a
            // step, painted as one 64-bit store, a lone pixel at either end.
            const unsigned char* source = Sheet.data() + kIndexedPixelsOffset +
                                          static_cast<std::size_t>(slot.Y + y) * kIndexedStride +
                                          (firstX >> 1);
            std::uint32_t* target =
                Pixels.get() + static_cast<std::size_t>(cell.Rect.Top + y) * kClientWidth + cell.Rect.Left;
            std::int32_t x = fromX;
            if ((firstX & 1) != 0 && x < toX) {
                target[x++] = colours[*source++ & 0x0f];
            }
            for (; x + 1 < toX; x += 2, ++source) {
                std::memcpy(target + x, &pairs[*source], sizeof *pairs);
            }
            if (x < toX) {
                target[x] = colours[*source >> 4];
            }
        }
    }
    if (scene.Frame.Shown) {
        const std::uint32_t word = CanvasWord(scene.Frame.Colour);
        for (const TRect& bar : scene.Frame.Bars) {
            FillRect(bar, word);
        }
    }
}

}  // namespace tarvel::web
