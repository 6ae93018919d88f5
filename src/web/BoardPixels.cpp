// SPDX-License-Identifier: MIT
#include "web/BoardPixels.h"

#include "layout/Colours.h"
#include "layout/SheetLayout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarvel::web {

namespace {

constexpr std::size_t kRowBytes = static_cast<std::size_t>(kClientWidth) * 4;

void Put(std::uint8_t* at, std::uint32_t argb) {
    at[0] = static_cast<std::uint8_t>(argb >> 16);
    at[1] = static_cast<std::uint8_t>(argb >> 8);
    at[2] = static_cast<std::uint8_t>(argb);
    at[3] = 0xff;
}

}  // namespace

TBoardPixels::TBoardPixels(std::span<const unsigned char> indexedSheet)
    : Sheet(indexedSheet), Pixels(kRowBytes * kClientHeight) {
    if (indexedSheet.size() != static_cast<std::size_t>(kIndexedSheetBytes)) {
        throw std::runtime_error("card picture sheet: of the wrong length");
    }
    for (std::size_t i = 1; i < Normal.size(); ++i) {
        std::uint32_t colour;
        std::memcpy(&colour, indexedSheet.data() + i * sizeof colour, sizeof colour);
        Normal[i] = colour;
        Selected[i] = SelectedPixel(colour);
    }
}

void TBoardPixels::FillRect(const TRect& rect, std::uint32_t argb) {
    const std::int32_t left = std::clamp(rect.Left, 0, kClientWidth);
    const std::int32_t right = std::clamp(rect.Right, 0, kClientWidth);
    const std::int32_t top = std::clamp(rect.Top, 0, kClientHeight);
    const std::int32_t bottom = std::clamp(rect.Bottom, 0, kClientHeight);
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint8_t* row = Pixels.data() + static_cast<std::size_t>(y) * kRowBytes;
        for (std::int32_t x = left; x < right; ++x) {
            Put(row + static_cast<std::size_t>(x) * 4, argb);
        }
    }
}

void TBoardPixels::Paint(const TBoardScene& scene) {
    FillRect({0, 0, kClientWidth, kClientHeight}, scene.TableColour);
    for (const TCellPicture& cell : scene.Cells) {
        const TSlot slot = SlotOrigin(cell.Picture);
        const auto& colours = cell.Selected ? Selected : Normal;
        for (std::int32_t y = 0; y < kCardHeight; ++y) {
            const std::int32_t targetY = cell.Rect.Top + y;
            if (targetY < 0 || targetY >= kClientHeight) {
                continue;
            }
            const unsigned char* source =
                Sheet.data() + kIndexedPixelsOffset + static_cast<std::size_t>(slot.Y + y) * kIndexedStride;
            std::uint8_t* target = Pixels.data() + static_cast<std::size_t>(targetY) * kRowBytes;
            for (std::int32_t x = 0; x < kCardWidth; ++x) {
                const std::int32_t targetX = cell.Rect.Left + x;
                const std::int32_t sx = slot.X + x;
                const unsigned char pair = source[sx / 2];
                const unsigned index = (sx % 2 == 0) ? (pair >> 4) : (pair & 0x0f);
                if (index == 0 || targetX < 0 || targetX >= kClientWidth) {
                    continue;  // the table shows through, selected or not
                }
                Put(target + static_cast<std::size_t>(targetX) * 4, colours[index]);
            }
        }
    }
    if (scene.Frame.Shown) {
        for (const TRect& bar : scene.Frame.Bars) {
            FillRect(bar, scene.Frame.Colour);
        }
    }
}

}  // namespace tarvel::web
