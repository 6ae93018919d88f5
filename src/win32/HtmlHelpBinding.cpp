// SPDX-License-Identifier: MIT
#include "win32/HtmlHelpBinding.h"

namespace tarvel::win32 {

namespace {
// The commands of htmlhelp.h, which MinGW-w64 does not ship.
constexpr UINT HH_DISPLAY_TOC = 0x0001;
constexpr UINT HH_CLOSE_ALL = 0x0012;
constexpr UINT HH_INITIALIZE = 0x001C;
constexpr UINT HH_UNINITIALIZE = 0x001D;
}  // namespace

CHMHelp::CHMHelp() {
    // The system folder only: a hhctrl.ocx beside the game or in the working
    // directory is never loaded.
    Module = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (Module == nullptr) {
        return;
    }
    // GetProcAddress returns a generic function pointer; the entry point's
    // signature is the documented one.
    HtmlHelpProc = reinterpret_cast<THtmlHelpW>(reinterpret_cast<void*>(GetProcAddress(Module, "HtmlHelpW")));
    if (HtmlHelpProc == nullptr) {
        Close();
        return;
    }
    // Its result is not tested: the system's engine documents none for this
    // command, and Wine's returns null yet shows help all the same.
    HtmlHelpProc(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&Cookie));
}

CHMHelp::~CHMHelp() {
    Close();
}

void CHMHelp::Close() {
    if (Module != nullptr) {
        if (HtmlHelpProc != nullptr) {
            // Sent also when initialising failed; the cookie is then whatever the engine left.
            HtmlHelpProc(nullptr, nullptr, HH_CLOSE_ALL, 0);
            HtmlHelpProc(nullptr, nullptr, HH_UNINITIALIZE, Cookie);
        }
        FreeLibrary(Module);
    }
    Module = nullptr;
    HtmlHelpProc = nullptr;
    Cookie = 0;
}

bool CHMHelp::ShowHelp(const std::wstring& file) {
    if (Module == nullptr) {
        return false;
    }
    return HtmlHelpProc(nullptr, file.c_str(), HH_DISPLAY_TOC, 0) != nullptr;
}

}  // namespace tarvel::win32
