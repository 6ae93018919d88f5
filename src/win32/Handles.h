// SPDX-License-Identifier: MIT
#pragma once

// Owners of the GDI and USER handles the Windows front-end makes: each one
// releases its handle the way Windows asks, whatever path leaves the scope.

#include <windows.h>

#include <utility>

namespace tarvel::win32 {

// A bitmap, brush, font or other GDI object: DeleteObject.
template <typename THandle>
class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(THandle handle) : Handle(handle) {}
    ~TGdiObject() { Reset(); }
    TGdiObject(TGdiObject&& other) noexcept : Handle(std::exchange(other.Handle, nullptr)) {}
    TGdiObject& operator=(TGdiObject&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.Handle, nullptr));
        }
        return *this;
    }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    THandle Get() const { return Handle; }
    explicit operator bool() const { return Handle != nullptr; }
    void Reset(THandle handle = nullptr) {
        if (Handle != nullptr) {
            DeleteObject(Handle);
        }
        Handle = handle;
    }

private:
    THandle Handle = nullptr;
};

using TBitmap = TGdiObject<HBITMAP>;
using TBrush = TGdiObject<HBRUSH>;
using TFont = TGdiObject<HFONT>;

// A memory device context compatible with `like` (the screen when null): DeleteDC.
class TMemoryDc {
public:
    explicit TMemoryDc(HDC like) : Dc(CreateCompatibleDC(like)) {}
    ~TMemoryDc() {
        if (Dc != nullptr) {
            DeleteDC(Dc);
        }
    }
    TMemoryDc(const TMemoryDc&) = delete;
    TMemoryDc& operator=(const TMemoryDc&) = delete;

    HDC Get() const { return Dc; }

private:
    HDC Dc;
};

// A window's device context, the screen's for a null window: ReleaseDC.
class TWindowDc {
public:
    explicit TWindowDc(HWND window) : Window(window), Dc(GetDC(window)) {}
    ~TWindowDc() {
        if (Dc != nullptr) {
            ReleaseDC(Window, Dc);
        }
    }
    TWindowDc(const TWindowDc&) = delete;
    TWindowDc& operator=(const TWindowDc&) = delete;

    HDC Get() const { return Dc; }

private:
    HWND Window;
    HDC Dc;
};

// An object selected into a device context, the one before put back: SelectObject.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : Dc(dc), Previous(SelectObject(dc, object)) {}
    ~TSelection() {
        if (Previous != nullptr && Previous != HGDI_ERROR) {
            SelectObject(Dc, Previous);
        }
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC Dc;
    HGDIOBJ Previous;
};

// An icon made by LoadImage at a size of our asking: DestroyIcon.
class TIcon {
public:
    TIcon() = default;
    explicit TIcon(HICON icon) : Icon(icon) {}
    ~TIcon() { Reset(); }
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    HICON Get() const { return Icon; }
    void Reset(HICON icon = nullptr) {
        if (Icon != nullptr) {
            DestroyIcon(Icon);
        }
        Icon = icon;
    }

private:
    HICON Icon = nullptr;
};

// A paint: BeginPaint, EndPaint.
class TPaint {
public:
    explicit TPaint(HWND window) : Window(window), Dc(BeginPaint(window, &Paint)) {}
    ~TPaint() { EndPaint(Window, &Paint); }
    TPaint(const TPaint&) = delete;
    TPaint& operator=(const TPaint&) = delete;

    HDC Get() const { return Dc; }

private:
    HWND Window;
    PAINTSTRUCT Paint{};
    HDC Dc;
};

}  // namespace tarvel::win32
