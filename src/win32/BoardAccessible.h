// SPDX-License-Identifier: MIT
#pragma once

// The board as screen readers see it on Windows: the window's client object
// is an IAccessible of our own, a table of 54 cells (simple children 1..54 in
// reading order) with their names, roles, states, places, hit test and
// navigation, and the WinEvents that tell a reader what changed. Everything
// it says comes from the shared form. The words the form says of a change
// are the name of a live region of our own (object id kSpokenObjectId, a
// static text), raised with EVENT_OBJECT_LIVEREGIONCHANGED: NVDA speaks a
// live region's name whatever has the focus. oleacc.dll, which turns the object into
// a WM_GETOBJECT answer, is loaded from System32 on the first question, so
// the game imports no DLL outside the KnownDLLs.

#include "form/BoardListener.h"
#include "layout/BoardGeometry.h"

#include <windows.h>

#include <functional>
#include <string>

namespace tarvel {
class TMainForm;
}

namespace tarvel::win32 {

class TBoardObject;

// The live region's object id: an application's own ids are positive.
inline constexpr LONG kSpokenObjectId = 1;

// Posted to the board window: a reader's default action on cell WPARAM, a
// left click made once the reader's call has returned (a win opens a modal
// box); and the focus cell told once the system has told of the window's.
inline constexpr UINT kClickCellMessage = WM_APP + 1;
inline constexpr UINT kTellFocusMessage = WM_APP + 2;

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
    // The window got the keyboard focus: a reader hears the focus cell, after
    // the window's own focus event (kTellFocusMessage).
    void FocusGained();
    void TellFocus();

    void CellRenamed(std::int32_t cell) override;
    void CellStateChanged(std::int32_t cell, const TCellStates& changed) override;
    void SelectionChanged(std::int32_t previous, std::int32_t selected) override;
    void FocusMoved(std::int32_t cell) override;
    void Said(std::u16string_view words) override;

private:
    void Notify(DWORD event, std::int32_t cell) const;

    const TMainForm& Form;
    std::function<TBoardScale()> Scale;
    HWND Window = nullptr;
    TBoardObject* Object = nullptr;
    TBoardObject* Spoken = nullptr;
    // The last words said: the live region's name.
    std::wstring Words;
};

}  // namespace tarvel::win32
