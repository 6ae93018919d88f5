// SPDX-License-Identifier: MIT
// The game's start-up on Windows: the two windows, then the message loop.
// Arguments are ignored.

#include "win32/AboutWnd.h"
#include "win32/Guard.h"
#include "win32/MainUnit.h"

#include <windows.h>

#include <memory>

namespace {

// Held while the game runs, under the name the installer and the uninstaller
// look for (packaging/windows/tarvel.nsi): they will not replace or remove
// the files of a running game. The global name too, for a setup run from
// another session. Windows closes both when the game ends.
void MarkGameRunning() {
    CreateMutexW(nullptr, FALSE, L"TarvelGameRunning");
    CreateMutexW(nullptr, FALSE, L"Global\\TarvelGameRunning");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
    // Before anything can load a DLL: none from the game's folder or the
    // working directory, only the system's.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    using namespace tarvel::win32;
    // One guard round start-up and the loop; the window procedures guard themselves.
    Guarded(nullptr, [&] {
        MarkGameRunning();
        const auto main = std::make_unique<TfrmMain>(instance);
        const auto about = std::make_unique<TfrmAbout>(instance);
        main->AttachAboutBox(*about);
        ShowWindow(main->Handle(), SW_SHOWNORMAL);
        UpdateWindow(main->Handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!main->PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    });
    return 0;
}
