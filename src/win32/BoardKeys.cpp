// SPDX-License-Identifier: MIT
#include "win32/BoardKeys.h"

namespace tarvel::win32 {

// A null result leaves the key unmapped, both for an unlisted key and for any key pressed with a
// modifier down, so Ctrl+Home is not taken for Home.
std::optional<TBoardKey> BoardKeyFor(WPARAM virtualKey) {
    for (const int modifier : {VK_CONTROL, VK_MENU, VK_SHIFT}) {
        // The high bit says the key is down; the low bit is only its toggle state, hence the mask.
        if ((GetKeyState(modifier) & 0x8000) != 0) {
            return std::nullopt;
        }
    }
    switch (virtualKey) {
        case VK_LEFT:
            return TBoardKey::Left;
        case VK_RIGHT:
            return TBoardKey::Right;
        case VK_UP:
            return TBoardKey::Up;
        case VK_DOWN:
            return TBoardKey::Down;
        case VK_HOME:
            return TBoardKey::Home;
        case VK_END:
            return TBoardKey::End;
        case VK_SPACE:
        case VK_RETURN:
            return TBoardKey::Activate;
        case VK_ESCAPE:
            return TBoardKey::Cancel;
        default:
            return std::nullopt;
    }
}

void RequestFocusCue(HWND window, bool shown) {
    // The flag hides the cue, so the sense is inverted: clearing it shows the frame.
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS), 0);
}

bool FocusCueShown(HWND window) {
    return (SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

}  // namespace tarvel::win32
