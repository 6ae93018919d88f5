// SPDX-License-Identifier: MIT
#pragma once

// The program's version as its executable carries it: the FileVersion string
// of the first translation in the file's version block.

#include "texts/InterfaceTexts.h"

#include <string>

namespace tarvel {

class VersionInfo {
public:
    // Reads the running executable's own file, anew for every object.
    VersionInfo();
    // Reads the file `fileName` (a path in the file system's 8-bit encoding).
    explicit VersionInfo(const std::string& fileName);

    // Windows-1251, as the 8-bit reader gives it: "1.2.3.4", or kNoVersion.
    std::string Version;
};

}  // namespace tarvel
