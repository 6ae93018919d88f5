// SPDX-License-Identifier: MIT
#pragma once

// The program icon: a white square spiral on black, 32 x 32 in 16 colours,
// drawn at build time and embedded beside the card sheet.

#include <QIcon>

namespace tarvel {

inline constexpr char kProgramIconPath[] = ":/tarvel/tarvel.png";

// Throws std::runtime_error naming the resource when it is missing.
QIcon ProgramIcon();

}  // namespace tarvel
