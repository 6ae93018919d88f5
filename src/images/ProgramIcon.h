// SPDX-License-Identifier: MIT
#pragma once

// The program icon: a white square spiral on black, 32 x 32 in 16 colours,
// drawn at build time and embedded beside the card sheet.

#include <QIcon>
#include <QPixmap>

namespace tarvel {

inline constexpr char kProgramIconPath[] = ":/tarvel/tarvel.png";

// Both throw std::runtime_error naming the resource when it is missing.
QPixmap ProgramPixmap();
QIcon ProgramIcon();

}  // namespace tarvel
