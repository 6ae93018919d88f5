// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarvel::win32 {

// The FileVersion string of the first translation in the running
// executable's version resource, read with the system's version calls
// (version.dll, loaded from the system folder for the reading); "N\A" when
// there is none.
std::wstring ReadFileVersion();

}  // namespace tarvel::win32
