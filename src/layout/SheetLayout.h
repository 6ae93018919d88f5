// SPDX-License-Identifier: MIT
#pragma once

// The picture sheet: 49 pictures of one card's size, numbered as cells map to
// pictures (Suit * 12 + Rank, then the gap), in 4 x 13 slots read row by row.

#include "layout/BoardGeometry.h"
#include "layout/BoardShape.h"

#include <cstdint>

namespace tarvel {

inline constexpr std::int32_t kGapPicture = kDeckSize;
inline constexpr std::int32_t kPictureCount = kDeckSize + 1;
inline constexpr std::int32_t kSheetColumns = 4;
inline constexpr std::int32_t kSheetRows = 13;
inline constexpr std::int32_t kSheetWidth = kSheetColumns * kCardWidth;
inline constexpr std::int32_t kSheetHeight = kSheetRows * kCardHeight;
static_assert(kSheetColumns * kSheetRows >= kPictureCount);

// The sheet as the build embeds it: premultiplied ARGB32 pixels, each one the
// machine's own 32-bit word, row after row with no padding, so that the game
// wraps it as an image without decoding or copying it.
inline constexpr std::int32_t kSheetBytesPerPixel = 4;
inline constexpr std::int32_t kSheetBytes = kSheetWidth * kSheetHeight * kSheetBytesPerPixel;

// The same sheet in sixteen colours, for the Windows build: a colour table of
// kIndexedColours 0xAARRGGBB words (entry 0 the transparent pixel, 0), then
// the rows top down, two pixels a byte (the left one in the high half), each
// row padded to a whole number of 32-bit words: a 4-bit device-independent
// bitmap's own layout, drawn where it lies with no copy.
inline constexpr std::int32_t kIndexedColours = 16;
inline constexpr std::int32_t kIndexedStride = (kSheetWidth * 4 + 31) / 32 * 4;
inline constexpr std::int32_t kIndexedPixelsOffset = kIndexedColours * 4;
inline constexpr std::int32_t kIndexedSheetBytes = kIndexedPixelsOffset + kIndexedStride * kSheetHeight;

struct TSlot {
    std::int32_t X;
    std::int32_t Y;
};

// 0 <= picture < kPictureCount: the top-left pixel of its slot.
constexpr TSlot SlotOrigin(std::int32_t picture) {
    return {(picture % kSheetColumns) * kCardWidth, (picture / kSheetColumns) * kCardHeight};
}

// 0 <= picture < kDeckSize: the card a picture shows.
constexpr std::int32_t PictureSuit(std::int32_t picture) {
    return picture / kRankCount;
}
constexpr std::int32_t PictureRank(std::int32_t picture) {
    return picture % kRankCount;
}

}  // namespace tarvel
