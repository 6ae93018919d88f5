// SPDX-License-Identifier: MIT
#pragma once

// The 49 card pictures on Windows: the sheet the build embeds (resource
// CARDS, raw pixels as layout/SheetLayout.h describes them), flattened onto
// the table's colour once at start-up, normal and selected, in two memory
// bitmaps that a paint copies from.

#include <windows.h>

#include <cstdint>

namespace tarvel::win32 {

class TCardPictures {
public:
    // Throws std::runtime_error when the sheet is missing or of the wrong length.
    explicit TCardPictures(std::uint32_t background);
    ~TCardPictures();

    TCardPictures(const TCardPictures&) = delete;
    TCardPictures& operator=(const TCardPictures&) = delete;

    // 0 <= index < kPictureCount; (x, y) in the target's pixels.
    void Draw(HDC target, std::int32_t index, int x, int y, bool selected) const;

private:
    HDC NormalDc = nullptr;
    HBITMAP NormalBitmap = nullptr;
    HGDIOBJ NormalOld = nullptr;
    HDC SelectedDc = nullptr;
    HBITMAP SelectedBitmap = nullptr;
    HGDIOBJ SelectedOld = nullptr;
};

}  // namespace tarvel::win32
