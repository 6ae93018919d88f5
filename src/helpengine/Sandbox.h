// SPDX-License-Identifier: MIT
#pragma once

// What the help viewer's process may still do once it has started: limits
// the system holds it to, and no file or socket opened after that. Linux only.

#include <QString>

namespace tarvel::help {

// Its address space, its processor time and a lower priority than the game's.
// The address space is not limited in a build with AddressSanitizer, whose
// shadow memory reserves terabytes.
inline constexpr unsigned long long kViewerAddressSpace = 1ULL * 1024 * 1024 * 1024;
inline constexpr unsigned long long kViewerProcessorSeconds = 120;
inline constexpr int kViewerNiceness = 10;
void LimitViewer();

// What held when the process locked itself in. Always a seccomp filter on
// every thread, refusing every call that opens a path, executes a program
// or makes a socket; with Landlock where the kernel has it, on the thread
// that reads the file and those it starts: no path may be opened, created,
// executed or removed; no TCP bind or connect (ABI 4), no abstract socket
// or signal outside (ABI 6).
enum class TSandbox {
    Landlock,  // the filter and Landlock
    Seccomp,   // the kernel has no Landlock: the filter alone
    None,      // the filter could not be applied
};

// Irreversible for this process and whatever it starts. Call once
// everything it needs from the disk and the desktop is open.
// `landlock` false: as on a kernel without it, for the tests of the other way.
TSandbox LockDown(bool landlock = true);

QString SandboxName(TSandbox sandbox);

}  // namespace tarvel::help
