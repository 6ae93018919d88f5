// SPDX-License-Identifier: MIT
#pragma once

// The 49 card pictures on Windows: the sixteen-colour sheet the build embeds
// (resource CARDS, laid out as layout/SheetLayout.h describes the indexed
// sheet), drawn where it lies in the executable. Two colour tables over the
// same pixels make the normal and the selected pictures: the transparent
// entry shows the table, and the selected table has every opaque colour
// tinted. Nothing is copied or flattened at start-up.

#include "layout/SheetLayout.h"

#include <windows.h>

#include <cstdint>

namespace tarvel::win32 {

class TCardPictures {
public:
    // Throws std::runtime_error when the sheet is missing or of the wrong length.
    explicit TCardPictures(std::uint32_t background);

    // 0 <= index < kPictureCount; (x, y) in the target's pixels.
    void Draw(HDC target, std::int32_t index, int x, int y, bool selected) const;

private:
    // A 4-bit bitmap one card high and as wide as the sheet: pointed at a
    // slot's first row, it holds that row of slots.
    struct TCardRowsInfo {
        BITMAPINFOHEADER Header;
        RGBQUAD Colours[kIndexedColours];
    };

    const unsigned char* Pixels = nullptr;
    TCardRowsInfo Normal{};
    TCardRowsInfo Selected{};
};

}  // namespace tarvel::win32
