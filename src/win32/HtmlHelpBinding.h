// SPDX-License-Identifier: MIT
#pragma once

// The binding to the system's HTML Help engine, hhctrl.ocx, loaded at
// start-up from the system folder only and allowed to be absent: either
// empty (no library, no engine to call) or ready (loaded, entry point found,
// initialisation asked for).

#include "helpengine/HelpCalls.h"

#include <windows.h>

#include <string>

namespace tarvel::win32 {

class CHMHelp {
public:
    CHMHelp();
    ~CHMHelp();

    CHMHelp(const CHMHelp&) = delete;
    CHMHelp& operator=(const CHMHelp&) = delete;

    // Closes every help window, uninitialises and unloads the engine, and
    // empties the binding; calls nothing when it is empty already.
    void Close();

    // Opens `file` at its table of contents; true when the engine reports a
    // window, false when the binding is empty or the engine refuses the file.
    bool ShowHelp(const std::wstring& file);

    // Offers a message of the thread's loop to the engine, as it asks of
    // every caller it was initialised for: true when the help window took it
    // (a key typed there), and the loop must then do nothing more with it.
    bool PreTranslate(MSG& message);

private:
    using THtmlHelpW = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

    HMODULE Module = nullptr;
    help::THelpCalls<THtmlHelpW> Engine;
};

}  // namespace tarvel::win32
