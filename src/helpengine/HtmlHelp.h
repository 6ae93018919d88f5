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

}  // namespace tarvel::help
