// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <string>

namespace tarvel::platform {

// The full path of the running executable, its bytes as the file system has
// them, ready for the file-version calls.
std::string ExecutableFileName();

// The running executable's folder, whatever bytes its name holds: those that
// are not UTF-8 are kept as helpengine/FileName.h says, so that the files
// beside the game are found in any folder.
QString ExecutableFolder();

// True for a regular file at `path` (a name as ExecutableFolder gives them);
// a directory or a device of that name is none.
bool IsRegularFile(const QString& path);

}  // namespace tarvel::platform
