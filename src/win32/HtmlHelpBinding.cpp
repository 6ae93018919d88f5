// SPDX-License-Identifier: MIT
#include "win32/HtmlHelpBinding.h"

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
    Engine = help::THelpCalls(reinterpret_cast<THtmlHelpW>(
        reinterpret_cast<void*>(GetProcAddress(Module, help::kHtmlHelpEntryPoint))));
    if (!Engine) {
        Close();
        return;
    }
    // Its result is not tested: the system's engine documents none for this
    // command, and Wine's returns null yet shows help all the same.
    Engine.Initialise();
}

CHMHelp::~CHMHelp() {
    Close();
}

void CHMHelp::Close() {
    if (Module != nullptr) {
        Engine.Finish();
        FreeLibrary(Module);
    }
    Module = nullptr;
}

bool CHMHelp::ShowHelp(const std::wstring& file) {
    return Module != nullptr && Engine.ShowContents(file.c_str());
}

bool CHMHelp::PreTranslate(MSG& message) {
    return Module != nullptr && Engine.PreTranslate(&message);
}

}  // namespace tarvel::win32
