// SPDX-License-Identifier: MIT
#include "win32/AboutWnd.h"

#include "form/AboutLayout.h"
#include "form/AboutLinks.h"
#include "layout/CentringRule.h"
#include "layout/Colours.h"
#include "texts/InterfaceTexts.h"
#include "win32/Dpi.h"
#include "win32/FileVersion.h"
#include "win32/Guard.h"
#include "win32/SystemLibrary.h"
#include "win32/WideText.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tarvel::win32 {

namespace {

// The table's fonts, each made once per scale.
constexpr std::array<const TFontSpec*, 3> kFonts{&kAboutFormFont, &kAboutTitleFont, &kAboutLabelFont};

// A control's id in the dialog: OK's is IDOK, so that Enter and Esc reach it.
constexpr int kFirstControlId = 200;

int ControlId(const TAboutControl& control) {
    return control.Kind == TAboutKind::Button ? IDOK : kFirstControlId + static_cast<int>(control.Id);
}

// The table's row of a control of the box, or null.
const TAboutControl* RowOf(HWND control) {
    const int index = GetDlgCtrlID(control) - kFirstControlId;
    return index >= 0 && index < static_cast<int>(kAboutControls.size())
               ? &kAboutControls[static_cast<std::size_t>(index)]
               : nullptr;
}

COLORREF ColourRef(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff);
}

TBounds BoundsOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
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

TfrmAbout::TfrmAbout(HINSTANCE instance)
    : Instance(instance),
      FrameBrush(CreateSolidBrush(ColourRef(kAboutFrameColour))),
      PanelBrush(CreateSolidBrush(ColourRef(kAboutPanelColour))),
      Version(ReadFileVersion()) {}

TfrmAbout::~TfrmAbout() = default;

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
            return reinterpret_cast<INT_PTR>(FrameBrush.Get());
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const auto control = reinterpret_cast<HWND>(lParam);
            const TAboutControl* row = RowOf(control);
            std::uint32_t colour = row != nullptr ? row->Colour : kCaptionColour;
            // Focused from the keyboard, a link shows as the pointer shows it.
            if (row != nullptr && row->Kind == TAboutKind::Link &&
                (control == HoveredLink || control == GetFocus())) {
                colour = kLinkHoverColour;
            }
            SetTextColor(dc, ColourRef(colour));
            SetBkColor(dc, ColourRef(kAboutPanelColour));
            return reinterpret_cast<INT_PTR>(PanelBrush.Get());
        }
        case WM_DPICHANGED:
            // Its monitor's density changed: everything at the new scale, the
            // box centred where Windows suggests it go.
            ScaleTo(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return TRUE;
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

HWND TfrmAbout::AddControl(const TAboutControl& control) {
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control)));
    if (control.Kind == TAboutKind::Button) {
        const std::wstring caption(kAboutOkCaption.begin(), kAboutOkCaption.end());
        return CreateWindowExW(0, L"BUTTON", caption.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0, Dialog, id,
                               Instance, nullptr);
    }
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFT | SS_NOPREFIX |
                        (control.MiddleAligned ? SS_CENTERIMAGE : 0) |
                        (control.Kind == TAboutKind::Link ? SS_NOTIFY | WS_TABSTOP : 0);
    const std::wstring text = control.Text ? ToWide(Text(*control.Text)) : Version;
    HWND label =
        CreateWindowExW(0, L"STATIC", text.c_str(), style, 0, 0, 0, 0, Dialog, id, Instance, nullptr);
    if (control.Kind == TAboutKind::Link) {
        // Subclassed by hand: the game imports nothing from comctl32.
        SetWindowLongPtrW(label, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        StaticProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TfrmAbout::LinkProc)));
    }
    return label;
}

void TfrmAbout::Build() {
    // The box does its own rescaling, by whole factors, as the main window does.
    ScaleDialogByHand(Dialog);
    // No title bar shows it; a screen reader says it.
    SetWindowTextW(Dialog, ToWide(Text(txtAboutCaption)).c_str());
    HWND ok = nullptr;
    // The windows' order is the order a screen reader reads the box in and
    // Tab walks it: as the eye reads it, top to bottom and left to right, so
    // that each caption comes just before its value, and OK, below them
    // all, from OK round to the e-mail link, then the site's, as on Linux.
    for (const TAboutControlId id : kAboutReadingOrder) {
        const TAboutControl& control = AboutControl(id);
        if (control.Kind == TAboutKind::Icon) {
            continue;  // painted
        }
        HWND made = AddControl(control);
        SetWindowPos(made, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (control.Kind == TAboutKind::Button) {
            ok = made;
        }
    }
    // At the main window's density, centred over it, wherever it stands now.
    RECT owner;
    GetWindowRect(Owner, &owner);
    ScaleTo(WindowDpi(Owner), owner);
    SetFocus(ok);
}

void TfrmAbout::ScaleTo(UINT dpi, const RECT& area) {
    Scale = DensityScale(dpi);
    const TAboutControl& icon = AboutControl(TAboutControlId::imgAppIcon);
    Icon.Reset(static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON, icon.Bounds.Width * Scale,
                                             icon.Bounds.Height * Scale, 0)));
    std::array<TFont, kFonts.size()> fonts;
    for (std::size_t i = 0; i < kFonts.size(); ++i) {
        const TFontSpec& spec = *kFonts[i];
        fonts[i].Reset(CreateFontW(-spec.PixelHeight * Scale, 0, 0, 0, spec.Weight, FALSE, spec.Underline,
                                   FALSE, spec.Cyrillic ? RUSSIAN_CHARSET : DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                   FromUtf8(spec.Face).c_str()));
    }
    // The old fonts go once no control uses them any more.
    std::swap(Fonts, fonts);

    const int width = kAboutBox.Width * Scale;
    const int height = kAboutBox.Height * Scale;
    const TPoint at = CentredOn(BoundsOf(area), width, height);
    SetWindowPos(Dialog, nullptr, at.X, at.Y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceControls();
    InvalidateRect(Dialog, nullptr, TRUE);
}

void TfrmAbout::PlaceControls() {
    for (const TAboutControl& control : kAboutControls) {
        HWND window = control.Kind == TAboutKind::Icon ? nullptr : GetDlgItem(Dialog, ControlId(control));
        if (window == nullptr) {
            continue;
        }
        HFONT font = FontOf(*control.Font);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        int width = control.Bounds.Width * Scale;
        int height = control.Bounds.Height * Scale;
        if (control.Kind != TAboutKind::Button) {
            const std::wstring text = WindowText(window);
            const TWindowDc dc(window);
            const TSelection selected(dc.Get(), font);
            SIZE extent{};
            GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
            if (control.FitsText) {
                width = extent.cx;
                height = extent.cy;
            } else {
                // A caption's rectangle reaches under the value beside it;
                // ended with its text, it covers nothing, whatever the order.
                width = std::min(width, static_cast<int>(extent.cx));
            }
        }
        SetWindowPos(window, nullptr, (kAboutPanel.Left + control.Bounds.Left) * Scale,
                     (kAboutPanel.Top + control.Bounds.Top) * Scale, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HFONT TfrmAbout::FontOf(const TFontSpec& spec) const {
    for (std::size_t i = 0; i < kFonts.size(); ++i) {
        if (*kFonts[i] == spec) {
            return Fonts[i].Get();
        }
    }
    return nullptr;
}

void TfrmAbout::Paint() {
    const TPaint paint(Dialog);
    const RECT panel{kAboutPanel.Left * Scale, kAboutPanel.Top * Scale,
                     (kAboutPanel.Left + kAboutPanel.Width) * Scale,
                     (kAboutPanel.Top + kAboutPanel.Height) * Scale};
    FillRect(paint.Get(), &panel, PanelBrush.Get());
    const TAboutControl& icon = AboutControl(TAboutControlId::imgAppIcon);
    DrawIconEx(paint.Get(), (kAboutPanel.Left + icon.Bounds.Left) * Scale,
               (kAboutPanel.Top + icon.Bounds.Top) * Scale, Icon.Get(), icon.Bounds.Width * Scale,
               icon.Bounds.Height * Scale, 0, nullptr, DI_NORMAL);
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
            case WM_GETDLGCODE: {
                // Enter opens the focused link, not the default button; Tab
                // and Esc stay the dialog's.
                const auto* key = reinterpret_cast<const MSG*>(lParam);
                result = CallWindowProcW(self->StaticProc, link, message, wParam, lParam);
                if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
                    result |= DLGC_WANTMESSAGE;
                }
                handled = true;
                break;
            }
            case WM_KEYDOWN:
                // Enter or Space, once per press: a held key repeats nothing.
                if ((wParam == VK_RETURN || wParam == VK_SPACE) && (lParam & (1L << 30)) == 0) {
                    self->OpenLink(link);
                }
                break;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                InvalidateRect(link, nullptr, TRUE);
                break;
            case WM_PAINT:
                // The static's own text, then the system's focus rectangle
                // round it while the link has the keyboard.
                result = CallWindowProcW(self->StaticProc, link, message, wParam, lParam);
                if (GetFocus() == link) {
                    RECT area;
                    GetClientRect(link, &area);
                    const TWindowDc dc(link);
                    DrawFocusRect(dc.Get(), &area);
                }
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
                    self->OpenLink(link);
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

void TfrmAbout::OpenLink(HWND link) {
    if (RowOf(link) == &AboutControl(TAboutControlId::lblEmailLink)) {
        lblEmailLinkClick();
    } else {
        lblUrlLinkClick();
    }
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
