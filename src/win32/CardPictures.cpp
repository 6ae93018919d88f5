// SPDX-License-Identifier: MIT
#include "win32/CardPictures.h"

#include "layout/Colours.h"

#include <cstring>
#include <stdexcept>

namespace tarvel::win32 {

namespace {

// 0xAARRGGBB as a colour table entry: blue, green, red, reserved.
RGBQUAD Quad(std::uint32_t argb) {
    return {static_cast<BYTE>(argb & 0xff), static_cast<BYTE>((argb >> 8) & 0xff),
            static_cast<BYTE>((argb >> 16) & 0xff), 0};
}

}  // namespace

TCardPictures::TCardPictures(std::uint32_t background) {
    HRSRC found = FindResourceW(nullptr, L"CARDS", MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        throw std::runtime_error("card picture sheet: not in the executable");
    }
    if (SizeofResource(nullptr, found) != static_cast<DWORD>(kIndexedSheetBytes)) {
        throw std::runtime_error("card picture sheet: of the wrong length");
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    Pixels = bytes + kIndexedPixelsOffset;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = kSheetWidth;
    header.biHeight = -kCardHeight;  // top down
    header.biPlanes = 1;
    header.biBitCount = 4;
    header.biCompression = BI_RGB;
    header.biClrUsed = kIndexedColours;
    Normal.Header = header;
    Selected.Header = header;
    // Entry 0 is the transparent pixel: the table shows through, selected or not.
    Normal.Colours[0] = Quad(background);
    Selected.Colours[0] = Quad(background);
    for (int i = 1; i < kIndexedColours; ++i) {
        std::uint32_t colour;
        std::memcpy(&colour, bytes + i * sizeof colour, sizeof colour);
        Normal.Colours[i] = Quad(colour);
        Selected.Colours[i] = Quad(SelectedPixel(colour));
    }
}

void TCardPictures::Draw(HDC target, std::int32_t index, int x, int y, bool selected) const {
    const TSlot slot = SlotOrigin(index);
    // The slot's row of the sheet as a bitmap of its own, so that the source
    // rectangle starts at its top whichever way GDI counts rows.
    const unsigned char* rows = Pixels + static_cast<std::size_t>(slot.Y) * kIndexedStride;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(selected ? &Selected : &Normal);
    StretchDIBits(target, x, y, kCardWidth, kCardHeight, slot.X, 0, kCardWidth, kCardHeight, rows, info,
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace tarvel::win32
