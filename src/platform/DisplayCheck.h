// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarvel::platform {

// Empty when a display can be expected from the environment, else the one
// line to print. Qt's own failure to reach a display ends in abort(), so the
// program asks before it builds the application object.
std::string MissingDisplayReason();

// The one line the game prints when it cannot reach a display, for `reason`.
std::string NoDisplayLine(const std::string& reason);

// Until EndStartupWatch, Qt's messages are held back, and a fatal one (a display
// that is named but cannot be opened) prints `line` alone and ends the process
// with code 1 instead of dumping core. EndStartupWatch passes the held
// messages on. Bracket the construction of the application object.
void ExitQuietlyOnFatalStartupMessage(const char* line);
void EndStartupWatch();

}  // namespace tarvel::platform
