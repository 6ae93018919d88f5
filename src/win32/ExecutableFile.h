// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarvel::win32 {

// The running executable's full path; empty when Windows cannot say.
std::wstring ExecutablePath();

// The running executable's folder with its trailing separator.
std::wstring ExecutableFolder();

}  // namespace tarvel::win32
