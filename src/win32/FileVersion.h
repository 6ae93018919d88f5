// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarvel::win32 {

// The running executable's folder with its trailing separator.
std::wstring ExecutableFolder();

// The FileVersion string of the first translation in the running
// executable's version resource, read with the system's version calls;
// "N\A" when there is none.
std::wstring ReadFileVersion();

}  // namespace tarvel::win32
