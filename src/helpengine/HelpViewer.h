// SPDX-License-Identifier: MIT
#pragma once

// What the help viewer's process shows: one help file read from a
// descriptor, in its window, or the box naming why not. Apart from the
// viewer's main so that tests drive it in their own process.

#include <QString>

namespace tarvel::help {

class THelpWindow;

// Reads the help file from `fd` (which stays open) and shows its window at
// the contents; `path` names it in the box shown instead when it is
// refused. Null when refused.
THelpWindow* OpenHelpWindow(int fd, const QString& path);

}  // namespace tarvel::help
