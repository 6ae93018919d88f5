// SPDX-License-Identifier: MIT
#include "win32/MainUnit.h"

#include "layout/BoardGeometry.h"
#include "layout/CentringRule.h"
#include "layout/Colours.h"
#include "texts/InterfaceTexts.h"
#include "win32/AboutWnd.h"
#include "win32/BoardKeys.h"
#include "win32/Dpi.h"
#include "win32/ExecutableFile.h"
#include "win32/Guard.h"
#include "win32/Handles.h"
#include "win32/WideText.h"

#include <windowsx.h>

#include <ctime>
#include <stdexcept>
#include <vector>

namespace tarvel::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TfrmMain";

// A menu item's and an accelerator's command id: the form's command, counted
// from here.
constexpr WORD kFirstCommandId = 101;

WORD CommandId(TCommand command) {
    return static_cast<WORD>(kFirstCommandId + static_cast<WORD>(command));
}

WORD VirtualKey(TMenuKey key) {
    return key.Kind == TMenuKey::TKind::Letter ? static_cast<WORD>(key.Code)
                                               : static_cast<WORD>(VK_F1 + key.Code - 1);
}

BYTE AcceleratorFlags(TShortcut shortcut) {
    BYTE flags = FVIRTKEY;
    flags |= (shortcut.Modifiers & modCtrl) != 0 ? FCONTROL : 0;
    flags |= (shortcut.Modifiers & modShift) != 0 ? FSHIFT : 0;
    flags |= (shortcut.Modifiers & modAlt) != 0 ? FALT : 0;
    return flags;
}

COLORREF ColourRef(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff);
}

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

}  // namespace

std::wstring TfrmMain::Title() {
    return ToWide(Text(txtTitle));
}

TfrmMain::TfrmMain(HINSTANCE instance) : Instance(instance), ImageList(kTableColour), Form(*this) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(
        instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    Window = CreateWindowExW(0, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (Window == nullptr) {
        throw std::runtime_error("the main window cannot be created");
    }
    // The largest whole factor that keeps the whole window on its monitor.
    const UINT dpi = WindowDpi(Window);
    Scale = FittingBoardScale(kStyle, dpi, WorkArea(Window));
    Accessibility.SetWindow(Window);
    Form.AttachListener(Accessibility);
    // The focus frame waits for the first key.
    RequestFocusCue(Window, false);

    SetWindowTextW(Window, Title().c_str());
    BuildMenu();
    SetClientSize(dpi);
    Centre();
    HelpFileName = ExecutableFolder() + ToWide(kHelpFileName);
    Form.Start(static_cast<std::uint32_t>(std::time(nullptr)));
}

TfrmMain::~TfrmMain() {
    // Every help window closes with the game, before the window goes away.
    Help.Close();
    if (Window != nullptr) {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        DestroyWindow(Window);
    }
    if (AcceleratorTable != nullptr) {
        DestroyAcceleratorTable(AcceleratorTable);
    }
}

bool TfrmMain::PreTranslate(MSG& message) {
    if (Help.PreTranslate(message)) {
        return true;
    }
    return Window != nullptr && message.hwnd != nullptr && GetAncestor(message.hwnd, GA_ROOT) == Window &&
           TranslateAcceleratorW(Window, AcceleratorTable, &message) != 0;
}

void TfrmMain::BuildMenu() {
    Menu = CreateMenu();
    HMENU popup = nullptr;
    std::vector<ACCEL> keys;
    for (const TMenuItem& item : kMainMenu) {
        switch (item.Entry) {
            case TMenuEntry::Menu:
                popup = CreatePopupMenu();
                AppendMenuW(Menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                            ToWide(Text(item.Caption)).c_str());
                break;
            case TMenuEntry::Separator:
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
                break;
            case TMenuEntry::Command: {
                std::wstring caption = ToWide(Text(item.Caption));
                // A command on the bar itself acts at once on a click, and
                // shows no shortcut there.
                if (!item.OnBar && !item.Shortcut.Empty()) {
                    const std::string label = ShortcutLabel(item.Shortcut);
                    caption += L'\t';
                    caption.append(label.begin(), label.end());
                }
                AppendMenuW(item.OnBar ? Menu : popup, MF_STRING, CommandId(item.Command), caption.c_str());
                if (!item.Shortcut.Empty()) {
                    keys.push_back({AcceleratorFlags(item.Shortcut), VirtualKey(item.Shortcut.Key),
                                    CommandId(item.Command)});
                }
                break;
            }
        }
    }
    SetMenu(Window, Menu);
    AcceleratorTable = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void TfrmMain::SetClientSize(UINT dpi) {
    RECT frame = MenuWindowFrame(kStyle, dpi);
    frame.right += Scale.Scaled(kClientWidth);
    frame.bottom += Scale.Scaled(kClientHeight);
    SetWindowPos(Window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps takes client height: make up for it.
    RECT client;
    GetClientRect(Window, &client);
    const int missing = Scale.Scaled(kClientHeight) - (client.bottom - client.top);
    if (missing != 0) {
        SetWindowPos(Window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + missing,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TfrmMain::Centre() {
    // On the full screen, not the work area; then kept inside the work area,
    // off the taskbar and wholly on a screen smaller than the window's centre
    // would allow.
    RECT outer;
    GetWindowRect(Window, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const RECT work = WorkArea(Window);
    const TPoint at = KeptInside(
        TBounds{work.left, work.top, work.right - work.left, work.bottom - work.top},
        CentredOn(TBounds{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, width, height),
        width, height);
    SetWindowPos(Window, nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TfrmMain::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<TfrmMain*>(create->lpCreateParams);
        self->Window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TfrmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // No exception crosses the window procedure: it is shown and the loop goes on.
    if (!Guarded(window, [&] { result = self->Handle(message, wParam, lParam); })) {
        return 0;
    }
    return result;
}

LRESULT TfrmMain::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // The paint covers the whole client area.
            return 1;
        case WM_PAINT:
            FormPaint();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Released outside the window, a button still reaches the board.
            SetCapture(Window);
            return 0;
        case WM_LBUTTONUP:
            FormMouseUp(TMouseButton::Left, lParam);
            return 0;
        case WM_RBUTTONUP:
            FormMouseUp(TMouseButton::Right, lParam);
            return 0;
        case WM_MBUTTONUP:
            FormMouseUp(TMouseButton::Middle, lParam);
            return 0;
        case WM_KEYDOWN:
            if (FormKeyDown(wParam)) {
                return 0;
            }
            return DefWindowProcW(Window, message, wParam, lParam);
        case WM_UPDATEUISTATE: {
            const LRESULT result = DefWindowProcW(Window, message, wParam, lParam);
            Form.SetFocusCues(FocusCueShown(Window));
            return result;
        }
        case WM_SETFOCUS:
            Accessibility.FocusGained();
            return 0;
        case kTellFocusMessage:
            Accessibility.TellFocus();
            return 0;
        case kClickCellMessage:
            // A reader's default action on a cell: a left click there.
            if (wParam < static_cast<WPARAM>(kCellCount)) {
                Form.ClickCell(TMouseButton::Left, static_cast<std::int32_t>(wParam));
            }
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT answer = Accessibility.GetObject(wParam, lParam); answer != 0) {
                return answer;
            }
            return DefWindowProcW(Window, message, wParam, lParam);
        case WM_COMMAND:
            Command(LOWORD(wParam));
            return 0;
        case WM_DPICHANGED: {
            // Moved to a monitor of another density: the scale that fits there,
            // at the place Windows suggests.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            const UINT dpi = HIWORD(wParam);
            Scale = FittingBoardScale(kStyle, dpi, WorkArea(*suggested));
            SetWindowPos(Window, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetClientSize(dpi);
            InvalidateRect(Window, nullptr, FALSE);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            // Closed by the player or by Exit: nothing is left to destroy later.
            Accessibility.Disconnect();
            HWND closing = Window;
            SetWindowLongPtrW(closing, GWLP_USERDATA, 0);
            Window = nullptr;
            return DefWindowProcW(closing, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(Window, message, wParam, lParam);
    }
}

void TfrmMain::Command(WORD id) {
    // The form ignores a greyed command, however it came.
    if (id >= kFirstCommandId && id < kFirstCommandId + kCommandCount) {
        Form.Run(static_cast<TCommand>(id - kFirstCommandId));
    }
}

void TfrmMain::FormPaint() {
    const TPaint paint(Window);
    RECT client;
    GetClientRect(Window, &client);
    // The board's pixels that cover the client area, a part of one included.
    const int width = Scale.Unscaled(client.right - 1) + 1;
    const int height = Scale.Unscaled(client.bottom - 1) + 1;
    // Off screen first: the table and the pictures reach the screen together.
    const TMemoryDc buffer(paint.Get());
    const TBitmap bitmap(CreateCompatibleBitmap(paint.Get(), width > 0 ? width : 1, height > 0 ? height : 1));
    {
        const TSelection selected(buffer.Get(), bitmap.Get());
        DrawBoard(buffer.Get(), width, height);
        if (Scale == TBoardScale{1, 1}) {
            BitBlt(paint.Get(), 0, 0, width, height, buffer.Get(), 0, 0, SRCCOPY);
        } else {
            // Whole factors repeat each pixel, never blended; a fraction
            // averages the board's pixels under each device pixel, so that the
            // pictures stay legible.
            SetStretchBltMode(paint.Get(), Scale.Whole() ? COLORONCOLOR : HALFTONE);
            SetBrushOrgEx(paint.Get(), 0, 0, nullptr);
            // A fraction fills the client area to its last pixel.
            StretchBlt(paint.Get(), 0, 0, Scale.Whole() ? Scale.Scaled(width) : client.right,
                       Scale.Whole() ? Scale.Scaled(height) : client.bottom, buffer.Get(), 0, 0, width,
                       height, SRCCOPY);
        }
    }
}

void TfrmMain::DrawBoard(HDC target, int width, int height) {
    const TBoardScene scene = Form.Scene();
    const RECT area{0, 0, width, height};
    const TBrush table(CreateSolidBrush(ColourRef(scene.TableColour)));
    FillRect(target, &area, table.Get());
    for (const TCellPicture& cell : scene.Cells) {
        ImageList.Draw(target, cell.Picture, cell.Rect.Left, cell.Rect.Top, cell.Selected);
    }
    if (scene.Frame.Shown) {
        const TBrush frame(CreateSolidBrush(ColourRef(scene.Frame.Colour)));
        for (const TRect& bar : scene.Frame.Bars) {
            const RECT barArea{bar.Left, bar.Top, bar.Right, bar.Bottom};
            FillRect(target, &barArea, frame.Get());
        }
    }
}

void TfrmMain::FormMouseUp(TMouseButton button, LPARAM at) {
    if ((GetKeyState(VK_LBUTTON) & GetKeyState(VK_RBUTTON) & GetKeyState(VK_MBUTTON) & 0x8000) == 0 &&
        GetCapture() == Window) {
        ReleaseCapture();
    }
    const POINT point = Unscale(POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)}, Scale);
    Form.MouseUp(button, point.x, point.y);
    RequestFocusCue(Window, false);
}

bool TfrmMain::FormKeyDown(WPARAM virtualKey) {
    const std::optional<TBoardKey> key = BoardKeyFor(virtualKey);
    if (!key) {
        return false;
    }
    Form.KeyDown(*key);
    RequestFocusCue(Window, true);
    return true;
}

void TfrmMain::Repaint() {
    // Painted before the call returns: the board is on screen before the form
    // goes on (to the congratulation, after a winning move).
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TfrmMain::CommandStatesChanged() {
    for (const TMenuItem& item : kMainMenu) {
        if (item.Entry == TMenuEntry::Command) {
            EnableMenuItem(Menu, CommandId(item.Command),
                           MF_BYCOMMAND | (Form.CommandEnabled(item.Command) ? MF_ENABLED : MF_GRAYED));
        }
    }
    DrawMenuBar(Window);
}

void TfrmMain::ShowInformation(TextId caption, TextId text) {
    MessageBoxW(Window, ToWide(Text(text)).c_str(), ToWide(Text(caption)).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void TfrmMain::ShowError(TextId caption, TextId text) {
    MessageBoxW(Window, ToWide(Text(text)).c_str(), ToWide(Text(caption)).c_str(), MB_OK | MB_ICONERROR);
}

bool TfrmMain::HelpFileExists() {
    // A directory of that name is no help file.
    const DWORD attributes = GetFileAttributesW(HelpFileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void TfrmMain::ShowHelp() {
    Help.ShowHelp(HelpFileName);
}

void TfrmMain::ShowAboutBox() {
    if (AboutBox != nullptr) {
        AboutBox->ShowModal(Window);
    }
}

void TfrmMain::CloseMainWindow() {
    PostMessageW(Window, WM_CLOSE, 0, 0);
}

}  // namespace tarvel::win32
