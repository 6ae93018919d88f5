// SPDX-License-Identifier: MIT
#pragma once

// What a binding asks of a help engine it has loaded and found the entry
// point of, in the order the engine expects: initialise, show the contents,
// offer a message, and at the end close every window and uninitialise with
// the cookie. Written once for the game's two bindings; `TProc` is the entry
// point's type as each binds it (THtmlHelpProc on Linux, the system's
// HtmlHelpW on Windows). How the library is found, loaded and unloaded, and
// what a failed start means, stay with each binding.

#include "helpengine/HtmlHelp.h"

#include <cstdint>

namespace tarvel::help {

template <typename TProc>
class THelpCalls {
public:
    THelpCalls() = default;
    explicit THelpCalls(TProc proc) : Proc(proc) {}

    explicit operator bool() const { return Proc != nullptr; }

    // True when the engine answered with a handle.
    bool Initialise() {
        return Proc(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<std::uintptr_t>(&Cookie)) != nullptr;
    }

    // Opens `file` (NUL-terminated UTF-16) at its table of contents; true
    // when the engine reports a window.
    template <typename TChar>
    bool ShowContents(const TChar* file) {
        return Proc(nullptr, file, HH_DISPLAY_TOC, 0) != nullptr;
    }

    // True when the engine took the message.
    bool PreTranslate(void* message) {
        return Proc(nullptr, nullptr, HH_PRETRANSLATEMESSAGE, reinterpret_cast<std::uintptr_t>(message)) !=
               nullptr;
    }

    // A command of the engine's own, for its result.
    THelpHandle Send(std::uint32_t command, std::uintptr_t data) {
        return Proc != nullptr ? Proc(nullptr, nullptr, command, data) : nullptr;
    }

    // Sent also when initialising failed: the cookie is then whatever the
    // engine left in it. Afterwards there is no engine to call.
    void Finish() {
        if (Proc != nullptr) {
            Proc(nullptr, nullptr, HH_CLOSE_ALL, 0);
            Proc(nullptr, nullptr, HH_UNINITIALIZE, Cookie);
        }
        Proc = nullptr;
        Cookie = 0;
    }

private:
    TProc Proc = nullptr;
    // The documented cookie is a 32-bit DWORD.
    std::uint32_t Cookie = 0;
};

}  // namespace tarvel::help
