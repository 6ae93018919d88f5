// SPDX-License-Identifier: MIT
#pragma once

// The help engine's one entry point as callers bind it at run time: the
// HtmlHelpW function of the HTML Help API, with the commands this program
// uses under their documented names and numbers. Shared by the engine, the
// game's binding and the test engines.

#include <cstdint>

namespace tarvel::help {

// An opaque window handle; null means "no window", which is also failure.
using THelpHandle = void*;

// caller: the caller's window or null; file: NUL-terminated UTF-16 or null;
// data: the command's pointer-sized argument. The result is pointer-sized.
using THtmlHelpProc = THelpHandle (*)(THelpHandle caller, const char16_t* file, std::uint32_t command,
                                      std::uintptr_t data);

inline constexpr char kHtmlHelpEntryPoint[] = "HtmlHelpW";

// File null, data 0 unless noted.
inline constexpr std::uint32_t HH_DISPLAY_TOC = 0x0001;   // file: the CHM; result: its window or null
inline constexpr std::uint32_t HH_CLOSE_ALL = 0x0012;     // closes every window the engine opened
inline constexpr std::uint32_t HH_INITIALIZE = 0x001C;    // data: address of a 32-bit cookie to fill
inline constexpr std::uint32_t HH_UNINITIALIZE = 0x001D;  // data: that cookie
// data: address of the caller's message; result non-null when the engine took
// it. A Windows caller's message loop offers it every message first.
inline constexpr std::uint32_t HH_PRETRANSLATEMESSAGE = 0x00FD;

// The Linux engine's own commands, past the documented ones (an engine that
// does not know them answers null). Its help windows run in a viewer
// process of their own, which the caller learns of through these.

// data: address of a THelpFaultNotice, kept until the next one (Call null:
// none). Called on the caller's thread once for each viewer that froze or
// died, after the engine has ended it; the caller tells the player.
inline constexpr std::uint32_t TARVEL_HH_FAULT_NOTICE = 0x7A00;
struct THelpFaultNotice {
    void (*Call)(void* context) = nullptr;
    void* Context = nullptr;
};

// data: address of a THelpViewerState the engine fills for the viewer it
// started last; result non-null when there is one running.
inline constexpr std::uint32_t TARVEL_HH_VIEWER_STATE = 0x7A01;
struct THelpViewerState {
    std::int32_t ProcessId = 0;
    // How often its window has been painted after being shown or raised.
    std::uint32_t Paints = 0;
};

}  // namespace tarvel::help
