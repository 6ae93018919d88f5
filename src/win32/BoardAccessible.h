// SPDX-License-Identifier: MIT
#pragma once

// The board as screen readers see it on Windows: the window's client object
// is an IAccessible of our own, a table of 54 cells (simple children 1..54 in
// reading order) with their names, roles, states, places, hit test and
// navigation, and the WinEvents that tell a reader what changed. Everything
// it says comes from the shared form. oleacc.dll, which turns the object into
// a WM_GETOBJECT answer, is loaded from System32 on the first question, so
// the game imports no DLL outside the KnownDLLs.

#include "form/BoardListener.h"
#include "layout/BoardGeometry.h"

#include <windows.h>

#include <functional>

namespace tarvel {
class TMainForm;
}

namespace tarvel::win32 {

class TBoardObject;

class TBoardAccessibility final : public TBoardListener {
public:
    // `scale` gives the whole factor the board is drawn at.
    TBoardAccessibility(const TMainForm& form, std::function<TBoardScale()> scale);
    ~TBoardAccessibility() override;

    TBoardAccessibility(const TBoardAccessibility&) = delete;
    TBoardAccessibility& operator=(const TBoardAccessibility&) = delete;

    // The board window, once it exists.
    void SetWindow(HWND window) { Window = window; }
    // WM_GETOBJECT: the answer for the client object, or 0 to leave the
    // question to DefWindowProc (another object, or no oleacc.dll).
    LRESULT GetObject(WPARAM flags, LPARAM objectId);
    // The window is going: objects still held by readers answer nothing more.
    void Disconnect();
    // The window got the keyboard focus: a reader hears the focus cell.
    void FocusGained();

    void CellRenamed(std::int32_t cell) override;
    void CellStateChanged(std::int32_t cell) override;
    void SelectionChanged(std::int32_t previous, std::int32_t selected) override;
    void FocusMoved(std::int32_t cell) override;

private:
    void Notify(DWORD event, std::int32_t cell) const;

    const TMainForm& Form;
    std::function<TBoardScale()> Scale;
    HWND Window = nullptr;
    TBoardObject* Object = nullptr;
};

}  // namespace tarvel::win32
