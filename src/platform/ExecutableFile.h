// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarvel::platform {

// The full path of the running executable as the application object reports
// it, in the file system's 8-bit encoding, ready for the file-version calls.
std::string ExecutableFileName();

}  // namespace tarvel::platform
