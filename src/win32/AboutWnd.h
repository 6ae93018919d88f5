// SPDX-License-Identifier: MIT
#pragma once

// The About box on Windows: a borderless dialog built from the table both
// front-ends lay the box out by (form/AboutLayout.h), at the whole scale of
// the main window's monitor, centred over the main window at every showing
// and laid out again when its monitor's density changes. Its texts and the
// version are read once, when it is built; the links are the shared form's,
// opened with ShellExecuteW.

#include "win32/Handles.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

namespace tarvel {
struct TAboutControl;
struct TFontSpec;
}  // namespace tarvel

namespace tarvel::win32 {

class TSystemLibrary;

class TfrmAbout {
public:
    explicit TfrmAbout(HINSTANCE instance);
    ~TfrmAbout();

    TfrmAbout(const TfrmAbout&) = delete;
    TfrmAbout& operator=(const TfrmAbout&) = delete;

    // Modal over `owner`; returns when OK or Esc has closed the box.
    void ShowModal(HWND owner);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void Build();
    HWND AddControl(const TAboutControl& control);
    // The fonts and the icon for pixels per inch `dpi`, then every control
    // and the box at that scale, the box centred on `area`.
    void ScaleTo(UINT dpi, const RECT& area);
    void PlaceControls();
    HFONT FontOf(const TFontSpec& spec) const;
    void Paint();

    void btnOkClick();
    void lblEmailLinkMouseEnter(HWND sender);
    void lblEmailLinkMouseLeave(HWND sender);
    // A click, Enter or Space on one of the two links.
    void OpenLink(HWND link);
    void lblEmailLinkClick();
    void lblUrlLinkClick();
    void Open(const std::wstring& link);

    HINSTANCE Instance;
    HWND Dialog = nullptr;
    HWND Owner = nullptr;
    int Scale = 1;
    TIcon Icon;
    // The table's three fonts, in the order of AboutWnd.cpp's kFonts.
    std::array<TFont, 3> Fonts;
    TBrush FrameBrush;
    TBrush PanelBrush;
    HWND HoveredLink = nullptr;
    // The link the left button went down on; a release opens only that one.
    HWND PressedLink = nullptr;
    WNDPROC StaticProc = nullptr;
    std::unique_ptr<TSystemLibrary> Shell;
    std::wstring Version;
};

}  // namespace tarvel::win32
