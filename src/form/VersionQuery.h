// SPDX-License-Identifier: MIT
#pragma once

// Where the About box finds the version in the program's version block: the
// FileVersion string of the first language and code page the block lists.
// Both front-ends ask their own reader with these names.

#include <cstdint>
#include <cstdio>
#include <string>

namespace tarvel {

inline constexpr const char* kTranslationQuery = "\\VarFileInfo\\Translation";

// "\StringFileInfo\041904E3\FileVersion" for Russian (0x0419) in code page
// 1251 (0x04E3): four upper-case hex digits each, as the block names its tables.
inline std::string FileVersionQuery(std::uint16_t language, std::uint16_t codePage) {
    char path[48];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04X%04X\\FileVersion",
                  static_cast<unsigned>(language), static_cast<unsigned>(codePage));
    return path;
}

}  // namespace tarvel
