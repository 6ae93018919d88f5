// SPDX-License-Identifier: MIT
#pragma once

// The exception guard: what a handler throws is shown in the standard
// exception box (an error box captioned with the application title, showing
// the exception's message) and goes no further.

#include <windows.h>

#include <exception>
#include <string>

namespace tarvel::win32 {

void ShowExceptionBox(HWND owner, const std::string& message);

// Runs `action`; false when it threw, after the box has been shown.
template <typename TAction>
bool Guarded(HWND owner, TAction&& action) noexcept {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ShowExceptionBox(owner, error.what());
    } catch (...) {
        ShowExceptionBox(owner, std::string());
    }
    return false;
}

}  // namespace tarvel::win32
