// SPDX-License-Identifier: MIT
#include "win32/AboutWnd.h"

#include "form/AboutLinks.h"
#include "texts/InterfaceTexts.h"
#include "win32/FileVersion.h"
#include "win32/Guard.h"
#include "win32/WideText.h"

#include "win32/SystemLibrary.h"

#include <commctrl.h>

#include <cstdint>

namespace tarvel::win32 {

namespace {

enum TControl : int {
    imgAppIcon = 200,
    lblAppName,
    lblVersion,
    lblReleaseDate,
    lblAutor,
    lblEmail,
    lblUrl,
    lblEmailLink,
    lblUrlLink,
    lblVersionValue,
    lblReleaseDateValue,
    lblAutorName,
};

constexpr int kWidth = 303;
constexpr int kHeight = 217;
constexpr int kPanelLeft = 8;
constexpr int kPanelTop = 8;
constexpr int kPanelWidth = 287;
constexpr int kPanelHeight = 201;
constexpr COLORREF kFrameColour = RGB(255, 185, 0);
constexpr COLORREF kValueColour = RGB(0, 128, 0);

COLORREF ColourRef(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff);
}

// A dialog template with no controls: the box builds them itself, in pixels.
struct TEmptyTemplate {
    DLGTEMPLATE Header;
    WORD Menu;
    WORD WindowClass;
    WORD Title;
};

// The common controls 6 that the manifest names, for the box's button and
// labels; the game's own window needs none, so they load with the first box.
// By name, so that the manifest's side-by-side assembly is the one found
// (the search reaches no folder but System32 otherwise); kept for the run,
// as the controls' classes are theirs.
void LoadCommonControls() {
    static HMODULE module = nullptr;
    if (module != nullptr) {
        return;
    }
    module = LoadLibraryW(L"comctl32.dll");
    using TInitCommonControlsEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto initialise = module != nullptr
                                ? reinterpret_cast<TInitCommonControlsEx>(
                                      reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")))
                                : nullptr;
    if (initialise != nullptr) {
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        initialise(&controls);
    }
}

}  // namespace

TfrmAbout::TfrmAbout(HINSTANCE instance) : Instance(instance), Version(ReadFileVersion()) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    Scale = dpi >= 192 ? dpi / 96 : 1;
    Icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 32 * Scale, 32 * Scale, 0));
    TitleFont =
        CreateFontW(-19 * Scale, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    LabelFont =
        CreateFontW(-12 * Scale, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    FormFont =
        CreateFontW(-11 * Scale, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    FrameBrush = CreateSolidBrush(kFrameColour);
    PanelBrush = CreateSolidBrush(RGB(255, 255, 255));
}

TfrmAbout::~TfrmAbout() {
    DestroyIcon(Icon);
    DeleteObject(TitleFont);
    DeleteObject(LabelFont);
    DeleteObject(FormFont);
    DeleteObject(FrameBrush);
    DeleteObject(PanelBrush);
}

void TfrmAbout::ShowModal(HWND owner) {
    LoadCommonControls();
    Owner = owner;
    TEmptyTemplate box{};
    // No title bar and no frame: the box can be neither moved nor resized.
    box.Header.style = WS_POPUP;
    box.Header.dwExtendedStyle = 0;
    DialogBoxIndirectParamW(Instance, &box.Header, owner, DialogProc, reinterpret_cast<LPARAM>(this));
    HoveredLink = nullptr;
    PressedLink = nullptr;
}

INT_PTR CALLBACK TfrmAbout::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TfrmAbout*>(lParam)->Dialog = dialog;
    }
    auto* self = reinterpret_cast<TfrmAbout*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (self == nullptr) {
        return FALSE;
    }
    INT_PTR result = FALSE;
    if (!Guarded(dialog, [&] { result = self->Handle(message, wParam, lParam); })) {
        return TRUE;
    }
    return result;
}

INT_PTR TfrmAbout::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Build();
            // The focus goes to OK, set by Build.
            return FALSE;
        case WM_PAINT:
            Paint();
            return TRUE;
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(FrameBrush);
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const auto control = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            COLORREF colour = RGB(0, 0, 0);
            if (control == lblEmailLink || control == lblUrlLink) {
                colour =
                    ColourRef(reinterpret_cast<HWND>(lParam) == HoveredLink ? kLinkHoverColour : kLinkColour);
            } else if (control == lblVersionValue || control == lblReleaseDateValue ||
                       control == lblAutorName) {
                colour = kValueColour;
            }
            SetTextColor(dc, colour);
            SetBkColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<INT_PTR>(PanelBrush);
        }
        case WM_COMMAND:
            // OK, its accelerator, Enter and Esc.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                btnOkClick();
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

HWND TfrmAbout::AddLabel(int id, int left, int top, int width, int height, const std::wstring& text,
                         HFONT font, bool fitsText) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFT | SS_NOPREFIX |
                        (id == lblAppName ? SS_CENTERIMAGE : 0) |
                        (id == lblEmailLink || id == lblUrlLink ? SS_NOTIFY : 0);
    int x = (kPanelLeft + left) * Scale;
    int y = (kPanelTop + top) * Scale;
    int w = width * Scale;
    int h = height * Scale;
    if (fitsText) {
        HDC dc = GetDC(Dialog);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(Dialog, dc);
        w = extent.cx;
        h = extent.cy;
    }
    HWND label = CreateWindowExW(0, L"STATIC", text.c_str(), style, x, y, w, h, Dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A fixed label's right end lies under the value beside it: the values
    // and the links stay on top.
    if (fitsText) {
        SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return label;
}

void TfrmAbout::Build() {
    // Centred over the main window, wherever it stands now.
    RECT owner;
    GetWindowRect(Owner, &owner);
    const int width = kWidth * Scale;
    const int height = kHeight * Scale;
    SetWindowPos(Dialog, nullptr, owner.left + ((owner.right - owner.left) - width) / 2,
                 owner.top + ((owner.bottom - owner.top) - height) / 2, width, height, SWP_NOZORDER);

    AddLabel(lblAppName, 64, 8, 209, 32, ToWide(Text(txtTitle)), TitleFont, false);
    AddLabel(lblVersion, 64, 48, 65, 14, ToWide(Text(txtVersionLabel)), LabelFont, false);
    AddLabel(lblVersionValue, 120, 48, 51, 14, Version, LabelFont, true);
    AddLabel(lblReleaseDate, 64, 68, 65, 14, ToWide(Text(txtDateLabel)), LabelFont, false);
    AddLabel(lblReleaseDateValue, 120, 68, 78, 14, ToWide(Text(txtReleaseDate)), LabelFont, true);
    AddLabel(lblAutor, 64, 88, 65, 14, ToWide(Text(txtAuthorLabel)), LabelFont, false);
    AddLabel(lblAutorName, 120, 88, 42, 14, ToWide(Text(txtAuthorName)), LabelFont, true);
    AddLabel(lblEmail, 64, 108, 65, 14, ToWide(Text(txtEmailLabel)), LabelFont, false);
    AddLabel(lblUrl, 64, 128, 65, 14, ToWide(Text(txtSiteLabel)), LabelFont, false);
    for (HWND link :
         {AddLabel(lblEmailLink, 120, 108, 59, 14, ToWide(Text(txtEmailAddress)), LabelFont, true),
          AddLabel(lblUrlLink, 120, 128, 46, 14, ToWide(Text(txtWebHost)), LabelFont, true)}) {
        // Subclassed by hand: the game imports nothing from comctl32.
        SetWindowLongPtrW(link, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        StaticProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(link, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TfrmAbout::LinkProc)));
    }

    HWND ok = CreateWindowExW(0, L"BUTTON", L"&OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                              (kPanelLeft + 95) * Scale, (kPanelTop + 160) * Scale, 97 * Scale, 25 * Scale,
                              Dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), Instance, nullptr);
    SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont), FALSE);
    SetFocus(ok);
}

void TfrmAbout::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Dialog, &paint);
    RECT panel{kPanelLeft * Scale, kPanelTop * Scale, (kPanelLeft + kPanelWidth) * Scale,
               (kPanelTop + kPanelHeight) * Scale};
    FillRect(dc, &panel, PanelBrush);
    DrawIconEx(dc, (kPanelLeft + 8) * Scale, (kPanelTop + 8) * Scale, Icon, 32 * Scale, 32 * Scale, 0,
               nullptr, DI_NORMAL);
    EndPaint(Dialog, &paint);
}

LRESULT CALLBACK TfrmAbout::LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TfrmAbout*>(GetWindowLongPtrW(link, GWLP_USERDATA));
    LRESULT result = 0;
    bool handled = false;
    Guarded(link, [&] {
        switch (message) {
            case WM_SETCURSOR:
                SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
                result = TRUE;
                handled = true;
                break;
            case WM_MOUSEMOVE:
                if (self->HoveredLink != link) {
                    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, link, 0};
                    TrackMouseEvent(&track);
                    self->lblEmailLinkMouseEnter(link);
                }
                break;
            case WM_MOUSELEAVE:
                self->lblEmailLinkMouseLeave(link);
                break;
            case WM_LBUTTONDOWN:
                // Held, so that the release comes back here wherever it is.
                self->PressedLink = link;
                SetCapture(link);
                break;
            case WM_CAPTURECHANGED:
                if (self->PressedLink == link) {
                    self->PressedLink = nullptr;
                }
                break;
            case WM_LBUTTONUP: {
                // A click: released over the link it was pressed on. A press
                // elsewhere (the panel, the other link) opens nothing.
                const bool pressedHere = self->PressedLink == link;
                self->PressedLink = nullptr;
                if (GetCapture() == link) {
                    ReleaseCapture();
                }
                RECT area;
                GetClientRect(link, &area);
                const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                if (pressedHere && PtInRect(&area, at)) {
                    if (GetDlgCtrlID(link) == lblEmailLink) {
                        self->lblEmailLinkClick();
                    } else {
                        self->lblUrlLinkClick();
                    }
                }
                break;
            }
            default:
                break;
        }
    });
    return handled ? result : CallWindowProcW(self->StaticProc, link, message, wParam, lParam);
}

void TfrmAbout::btnOkClick() {
    EndDialog(Dialog, IDOK);
}

void TfrmAbout::lblEmailLinkMouseEnter(HWND sender) {
    HoveredLink = sender;
    InvalidateRect(sender, nullptr, TRUE);
}

void TfrmAbout::lblEmailLinkMouseLeave(HWND sender) {
    if (HoveredLink == sender) {
        HoveredLink = nullptr;
    }
    InvalidateRect(sender, nullptr, TRUE);
}

void TfrmAbout::lblEmailLinkClick() {
    // The version is read anew for every mail.
    const std::wstring link = FromUtf8(MailLink(ToUtf8(ReadFileVersion())));
    Open(link);
}

void TfrmAbout::lblUrlLinkClick() {
    Open(FromUtf8(SiteLink()));
}

void TfrmAbout::Open(const std::wstring& link) {
    // The shell only for a link: loaded at the first click, kept for the run.
    if (!Shell) {
        Shell = std::make_unique<TSystemLibrary>(L"shell32.dll");
    }
    using TShellExecuteW = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    if (const auto open = Shell->Resolve<TShellExecuteW>("ShellExecuteW")) {
        open(Dialog, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

}  // namespace tarvel::win32
