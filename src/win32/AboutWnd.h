// SPDX-License-Identifier: MIT
#pragma once

// The About box on Windows: a borderless dialog of the stored geometry
// (303 x 217 at 96 pixels per inch), centred over the main window at every
// showing. Its texts and the version are read once, when it is built; the
// links are the shared form's, opened with ShellExecuteW.

#include <windows.h>

#include <memory>
#include <string>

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
    void Paint();
    HWND AddLabel(int id, int left, int top, int width, int height, const std::wstring& text, HFONT font,
                  bool fitsText);

    void btnOkClick();
    void lblEmailLinkMouseEnter(HWND sender);
    void lblEmailLinkMouseLeave(HWND sender);
    void lblEmailLinkClick();
    void lblUrlLinkClick();
    void Open(const std::wstring& link);

    HINSTANCE Instance;
    HWND Dialog = nullptr;
    HWND Owner = nullptr;
    HICON Icon = nullptr;
    HFONT TitleFont = nullptr;
    HFONT LabelFont = nullptr;
    HFONT FormFont = nullptr;
    HBRUSH FrameBrush = nullptr;
    HBRUSH PanelBrush = nullptr;
    HWND HoveredLink = nullptr;
    // The link the left button went down on; a release opens only that one.
    HWND PressedLink = nullptr;
    int Scale = 1;
    WNDPROC StaticProc = nullptr;
    std::unique_ptr<TSystemLibrary> Shell;
    std::wstring Version;
};

}  // namespace tarvel::win32
