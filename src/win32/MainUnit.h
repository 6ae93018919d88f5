// SPDX-License-Identifier: MIT
#pragma once

// The main window on Windows: a Win32 window with the menu and the green
// table. What its commands and a click do is the shared form's; this draws
// the form's scene and carries out the services the form asks for.

#include "form/FormServices.h"
#include "form/MainForm.h"
#include "win32/BoardAccessible.h"
#include "win32/CardPictures.h"
#include "win32/HtmlHelpBinding.h"

#include <windows.h>

#include <string>

namespace tarvel::win32 {

class TfrmAbout;

class TfrmMain : private TFormServices {
public:
    // Builds the window hidden, centred on the screen, with the first deal made.
    explicit TfrmMain(HINSTANCE instance);
    ~TfrmMain() override;

    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    HWND Handle() const { return Window; }
    void AttachAboutBox(TfrmAbout& box) { AboutBox = &box; }

    // What the thread's message loop does with `message` before translating
    // and dispatching it: the help engine sees it first, then the menu's
    // shortcuts act on what is typed in the main window alone (not in the
    // help window, not in a box). True when the message was used up.
    bool PreTranslate(MSG& message);

    // The application title, for the exception box.
    static std::wstring Title();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void FormPaint();
    void DrawBoard(HDC target, int width, int height);
    void FormMouseUp(TMouseButton button, LPARAM at);
    bool FormKeyDown(WPARAM virtualKey);
    void Command(WORD id);

    void BuildMenu();
    // The client area the board's size at `Scale`, the frame measured at `dpi`.
    void SetClientSize(UINT dpi);
    void Centre();

    void Repaint() override;
    void CommandStatesChanged() override;
    void ShowInformation(TextId caption, TextId text) override;
    void ShowError(TextId caption, TextId text) override;
    bool HelpFileExists() override;
    void ShowHelp() override;
    void ShowAboutBox() override;
    void CloseMainWindow() override;

    // First, so that the help engine is bound before anything else is built.
    CHMHelp Help;
    HINSTANCE Instance;
    HWND Window = nullptr;
    HMENU Menu = nullptr;
    HACCEL AcceleratorTable = nullptr;
    TCardPictures ImageList;
    TMainForm Form;
    TBoardAccessibility Accessibility{Form, [this] { return Scale; }};
    std::wstring HelpFileName;
    TfrmAbout* AboutBox = nullptr;
    // Device pixels per board pixel: whole on dense screens, where each board
    // pixel is repeated; a fraction on a screen too small for the board.
    TBoardScale Scale{1, 1};
};

}  // namespace tarvel::win32
