// SPDX-License-Identifier: MIT
#include "win32/Guard.h"

#include "texts/InterfaceTexts.h"
#include "win32/WideText.h"

namespace tarvel::win32 {

void ShowExceptionBox(HWND owner, const std::string& message) {
    // Showing the box must not throw in turn: on no memory it is left out.
    try {
        MessageBoxW(owner, FromUtf8(message).c_str(), ToWide(Text(txtTitle)).c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
    }
}

}  // namespace tarvel::win32
