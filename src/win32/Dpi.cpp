// SPDX-License-Identifier: MIT
#include "win32/Dpi.h"

#include "win32/Handles.h"

namespace tarvel::win32 {

namespace {

// user32 has these since Windows 10, version 1607: looked up, so that the
// game still starts where they are missing.
using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// The cast checks nothing, so TFunction must match the export's real signature and calling
// convention. Null means this Windows lacks the function, and each caller tests for that.
// GetModuleHandleW adds no reference, so there is nothing to free.
template <typename TFunction>
TFunction User32(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr
               ? nullptr
               : reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Never returns 0: without a screen context or a positive answer it falls back to 96.
UINT SystemDpi() {
    const TWindowDc screen(nullptr);
    const int dpi = screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

RECT MonitorWorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        return info.rcWork;
    }
    // The whole primary screen is filled in first, so the area still holds a usable rectangle if
    // the system call fails.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

UINT WindowDpi(HWND window) {
    // Looked up on the first call only; a null result is kept as well.
    static const auto dpiForWindow = User32<TGetDpiForWindow>("GetDpiForWindow");
    const UINT dpi = dpiForWindow != nullptr && window != nullptr ? dpiForWindow(window) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

// The division drops the remainder: 144 gives 1, 192 gives 2, 240 still 2 and 288 gives 3. Below
// 96 it would give 0, which the threshold prevents.
int DensityScale(UINT dpi) {
    return dpi >= 192 ? static_cast<int>(dpi / 96) : 1;
}

RECT WorkArea(HWND window) {
    return MonitorWorkArea(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

RECT WorkArea(const RECT& area) {
    return MonitorWorkArea(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST));
}

RECT MenuWindowFrame(DWORD style, UINT dpi) {
    static const auto adjustForDpi = User32<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    // A window aware of each monitor's density measures its frame at that
    // density; the older call answers for the system's.
    RECT frame{0, 0, 0, 0};
    // The rectangle is zeroed again before the older call, because both functions grow the
    // rectangle they are given and a failed first call must leave no trace in the result.
    if (adjustForDpi == nullptr || !adjustForDpi(&frame, style, TRUE, 0, dpi)) {
        frame = {0, 0, 0, 0};
        AdjustWindowRectEx(&frame, style, TRUE, 0);
    }
    return frame;
}

TBoardScale FittingBoardScale(DWORD style, UINT dpi, const RECT& workArea) {
    const RECT frame = MenuWindowFrame(style, dpi);
    // The frame was measured round an empty client area, so its width and height are exactly what
    // the window adds. With a work area 1040 high and a frame from -51 to 8, 981 pixels remain for
    // the board.
    return BoardScaleOrShrinkThatFits(DensityScale(dpi),
                                      (workArea.right - workArea.left) - (frame.right - frame.left),
                                      (workArea.bottom - workArea.top) - (frame.bottom - frame.top));
}

POINT Unscale(POINT at, const TBoardScale& scale) {
    return {scale.Unscaled(at.x), scale.Unscaled(at.y)};
}

void ScaleDialogByHand(HWND dialog) {
    using TSetDialogDpiChangeBehavior =
        BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    static const auto setBehaviour = User32<TSetDialogDpiChangeBehavior>("SetDialogDpiChangeBehavior");
    // The first argument after the dialog is the mask of bits to change, the second their new
    // values.
    if (setBehaviour != nullptr) {
        setBehaviour(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    }
}

}  // namespace tarvel::win32
