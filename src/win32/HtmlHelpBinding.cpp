// SPDX-License-Identifier: MIT
#include "win32/HtmlHelpBinding.h"

#include "helpengine/HtmlHelp.h"
#include "win32/SystemLibrary.h"

namespace tarvel::win32 {

CHMHelp::CHMHelp() {
    // The system folder only: a hhctrl.ocx beside the game or in the working
    // directory is never loaded.
    Module = TSystemLibrary::LoadFromSystemFolder(L"hhctrl.ocx");
    if (Module == nullptr) {
        return;
    }
    // GetProcAddress returns a generic function pointer; the entry point's
    // signature is the documented one.
    HtmlHelpProc = reinterpret_cast<THtmlHelpW>(
        reinterpret_cast<void*>(GetProcAddress(Module, help::kHtmlHelpEntryPoint)));
    if (HtmlHelpProc == nullptr) {
        Close();
        return;
    }
    // Its result is not tested: the system's engine documents none for this
    // command, and Wine's returns null yet shows help all the same.
    HtmlHelpProc(nullptr, nullptr, help::HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&Cookie));
}

CHMHelp::~CHMHelp() {
    Close();
}

void CHMHelp::Close() {
    if (Module != nullptr) {
        if (HtmlHelpProc != nullptr) {
            // Sent also when initialising failed; the cookie is then whatever the engine left.
            HtmlHelpProc(nullptr, nullptr, help::HH_CLOSE_ALL, 0);
            HtmlHelpProc(nullptr, nullptr, help::HH_UNINITIALIZE, Cookie);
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
    return HtmlHelpProc(nullptr, file.c_str(), help::HH_DISPLAY_TOC, 0) != nullptr;
}

bool CHMHelp::PreTranslate(MSG& message) {
    if (Module == nullptr) {
        return false;
    }
    return HtmlHelpProc(nullptr, nullptr, help::HH_PRETRANSLATEMESSAGE, reinterpret_cast<DWORD_PTR>(&message)) !=
           nullptr;
}

}  // namespace tarvel::win32
