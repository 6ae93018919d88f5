// SPDX-License-Identifier: MIT
// bench-bare-window.exe: the least a Win32 game window can be, for the
// benchmark to measure tarvel.exe against: a window of the same client size
// with a one-item menu, its client area filled with the table's green.
// Built again as bench-bare-help-window.exe (TARVEL_BENCH_HELP_ENGINE): the
// same window that first loads the system's help engine from System32 and
// initialises it, as the game does when its main window is built: the
// yardstick for what the game itself costs. Given a help file on its command
// line, it opens the help window on it as the game's F1 does: what Wine's
// help viewer loads then is Wine's, not the game's (wine/planted-any.sh).

#include "layout/BoardGeometry.h"

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
            FillRect(dc, &paint.rcPaint, green);
            DeleteObject(green);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
#ifdef TARVEL_BENCH_HELP_ENGINE
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE engine = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    using THtmlHelpW = HWND(WINAPI*)(HWND, const wchar_t*, UINT, DWORD_PTR);
    const auto htmlHelp =
        engine != nullptr
            ? reinterpret_cast<THtmlHelpW>(reinterpret_cast<void*>(GetProcAddress(engine, "HtmlHelpW")))
            : nullptr;
    DWORD cookie = 0;
    if (htmlHelp != nullptr) {
        htmlHelp(nullptr, nullptr, 0x001C /* HH_INITIALIZE */, reinterpret_cast<DWORD_PTR>(&cookie));
    }
#endif
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"&Game");
    RECT frame{0, 0, tarvel::kClientWidth, tarvel::kClientHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, TRUE);
    HWND window =
        CreateWindowW(L"BareWindow", L"Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.right - frame.left, frame.bottom - frame.top, nullptr, menu, instance, nullptr);
    ShowWindow(window, show);
#ifdef TARVEL_BENCH_HELP_ENGINE
    if (htmlHelp != nullptr && commandLine != nullptr && *commandLine != L'\0') {
        htmlHelp(nullptr, commandLine, 0x0001 /* HH_DISPLAY_TOC */, 0);
    }
#else
    static_cast<void>(commandLine);
#endif
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
