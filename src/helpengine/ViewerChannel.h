// SPDX-License-Identifier: MIT
#pragma once

// Between the game's engine and its help viewer: the viewer's file name
// beside the engine, the descriptors it is given, and the messages on their
// socket (SOCK_SEQPACKET: one message a packet, its first byte its kind).

#include <cstddef>

namespace tarvel::help::viewer {

inline constexpr char kViewerFile[] = "tarvel-help-viewer";

// The help file, opened by the game, and the viewer's end of the socket.
inline constexpr int kFileDescriptor = 3;
inline constexpr int kChannelDescriptor = 4;

// The game's: contents in front and the window raised; a heartbeat; quit.
inline constexpr char kShow = 'S';
inline constexpr char kBeat = 'B';
inline constexpr char kQuit = 'Q';
// The viewer's: its window stands (the short silence counts from here); a beat answered; the
// window painted after a show; a link for the desktop, its URL after the byte.
inline constexpr char kReady = 'R';
inline constexpr char kAnswer = 'A';
inline constexpr char kPainted = 'P';
inline constexpr char kDesktopLink = 'L';

// A message's largest size: a link's URL at most this, less its kind.
inline constexpr std::size_t kLargestMessage = 4096;

// Exit codes: the window closed, or the file refused with the viewer's own
// box; anything else, or a signal, is a fault the game reports.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNoSandbox = 3;

}  // namespace tarvel::help::viewer
