// SPDX-License-Identifier: MIT
#include "win32/CardPictures.h"

#include "layout/Colours.h"
#include "layout/SheetLayout.h"

#include <cstring>
#include <stdexcept>

namespace tarvel::win32 {

namespace {

// A top-down 32-bit bitmap of the sheet's size: its pixel words are laid out
// as the sheet's, 0xAARRGGBB in the machine's order.
HBITMAP SheetBitmap(std::uint32_t** pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSheetWidth;
    info.bmiHeader.biHeight = -kSheetHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        throw std::runtime_error("card picture sheet: no memory for its bitmap");
    }
    *pixels = static_cast<std::uint32_t*>(bits);
    return bitmap;
}

}  // namespace

TCardPictures::TCardPictures(std::uint32_t background) {
    HRSRC found = FindResourceW(nullptr, L"CARDS", MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        throw std::runtime_error("card picture sheet: not in the executable");
    }
    if (SizeofResource(nullptr, found) != static_cast<DWORD>(kSheetBytes)) {
        throw std::runtime_error("card picture sheet: of the wrong length");
    }
    std::uint32_t* normal = nullptr;
    std::uint32_t* selected = nullptr;
    NormalBitmap = SheetBitmap(&normal);
    SelectedBitmap = SheetBitmap(&selected);
    // Premultiplied with a one-bit mask: a pixel is 0 or opaque. Drawn onto
    // the table, a transparent one shows the table: a plain copy, no blend.
    const std::uint32_t table = background | 0xff000000U;
    const std::size_t count = static_cast<std::size_t>(kSheetWidth) * kSheetHeight;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, static_cast<const unsigned char*>(data) + i * sizeof pixel, sizeof pixel);
        normal[i] = pixel == 0 ? table : pixel;
        selected[i] = pixel == 0 ? table : SelectedPixel(pixel);
    }
    NormalDc = CreateCompatibleDC(nullptr);
    SelectedDc = CreateCompatibleDC(nullptr);
    NormalOld = SelectObject(NormalDc, NormalBitmap);
    SelectedOld = SelectObject(SelectedDc, SelectedBitmap);
}

TCardPictures::~TCardPictures() {
    SelectObject(NormalDc, NormalOld);
    SelectObject(SelectedDc, SelectedOld);
    DeleteDC(NormalDc);
    DeleteDC(SelectedDc);
    DeleteObject(NormalBitmap);
    DeleteObject(SelectedBitmap);
}

void TCardPictures::Draw(HDC target, std::int32_t index, int x, int y, bool selected) const {
    const TSlot slot = SlotOrigin(index);
    BitBlt(target, x, y, kCardWidth, kCardHeight, selected ? SelectedDc : NormalDc, slot.X, slot.Y, SRCCOPY);
}

}  // namespace tarvel::win32
