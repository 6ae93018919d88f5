// SPDX-License-Identifier: MIT
#pragma once

// How the help file is opened, in the game and in the tests alike.

#include <QString>

namespace tarvel::help {

// `path` opened once, read only, without blocking, close-on-exec, and kept
// only when fstat on that descriptor says it is a regular file (a FIFO, a
// device or a directory put in its place is refused, never waited on).
// The name's bytes are those FileNameBytes gives. -1 when not.
int OpenHelpFile(const QString& path);

}  // namespace tarvel::help
