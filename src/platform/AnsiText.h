// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarvel::platform {

// The one conversion of the program's Windows-1251 texts to display text.
QString FromAnsi(const char* text);

}  // namespace tarvel::platform
